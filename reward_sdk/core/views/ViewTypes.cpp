/*
 * Converts the view and sound enumerations to and from text, and gives each sorting band its base
 * order. The name tables are indexed by enumeration value, so one table serves both directions.
 * The parsers share one lookup that tries the names first and then a decimal number, and they
 * return no value for text that fits neither.
 */
#include "reward_sdk/core/views/ViewTypes.h"

#include <array>
#include <charconv>

namespace Drelmo::Sorvik::QXSDK {

namespace {

// Row order must equal the enumeration values, since a row's index is cast straight to the type. A
// missing row would still compile and leave a null pointer at the end, which the lookup would then
// turn into a string.
constexpr std::array<const char*, kSceneCommonTypeCount> kCommonNames = {
    "Withdraw",     "CreditCard",   "GuideView",    "RateView",     "RewardView",
    "Withdraw_BRL", "GuideView_FriendRebate", "GuideView_PointsMall", "GuideView_IntegralWall",
    "Withdraw_THB", "Withdraw_RUB", "Withdraw_NGN", "Withdraw_IDR", "GuideView_DailyBonus",
    "GuideView_ButtonClick", "QXGuideView_OldInvited", "QXGuideView_NewWheel", "GuideView_PointsMall_NewUser",
    "CreditCardMask", "CreditCardGiftView", "Withdraw_PHP"};
constexpr std::array<const char*, 3> kShowNames = {"Free", "Bottom", "Top"};
constexpr std::array<const char*, 8> kSoundNames = {"GameAward",    "GameCancel",          "GameEnsure",
                                                    "GameScratchComplete", "GameScratching", "GameSettle",
                                                    "GameSlotStop", "GameWheel"};
constexpr std::array<const char*, 2> kSoundTypes = {"mp3", "ogg"};

// Index of a name in `names`, or a decimal number below `count`.
template <class Names>
std::optional<int> Lookup(const std::string& text, int count, Names names) {
  // Names are compared exactly, including case, and win over the numeric reading.
  for (int i = 0; i < count; ++i)
    if (text == names(i)) return i;
  int value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in range: with 21 names "20" is accepted, while "21", "7x",
  // "-1" and an empty text give no value.
  if (ec == std::errc() && end == text.data() + text.size() && value >= 0 && value < count) return value;
  return std::nullopt;
}

template <class E, size_t N>
std::optional<E> FromTable(const std::string& text, const std::array<const char*, N>& table) {
  auto i = Lookup(text, static_cast<int>(N), [&](int k) { return std::string(table[k]); });
  return i ? std::optional<E>(static_cast<E>(*i)) : std::nullopt;
}

}  // namespace

std::string SceneCommonTypeName(SceneCommonType type) {
  // A negative value becomes a huge unsigned one, so a single comparison catches both ends; values
  // outside the table are returned as their number.
  auto i = static_cast<size_t>(type);
  return i < kCommonNames.size() ? kCommonNames[i] : std::to_string(static_cast<int>(type));
}

std::string SoundNameName(SoundName name) {
  auto i = static_cast<size_t>(name);
  return i < kSoundNames.size() ? kSoundNames[i] : std::to_string(static_cast<int>(name));
}

// The bases order the bands as Bottom 10, Free 100, Top 1000, which is not the order of the
// enumeration values. An unknown value is treated as Free.
int BandBase(ShowType type) {
  switch (type) {
    case ShowType::Top: return 1000;
    case ShowType::Bottom: return 10;
    default: return 100;
  }
}

std::optional<SceneType> ParseSceneType(const std::string& text) {
  // The 17 limits both the names tried and the numbers accepted, so a scene type with value 17 or
  // above is not parsed unless this is raised too.
  auto i = Lookup(text, 17, [](int k) { return SceneTypeName(static_cast<SceneType>(k)); });
  return i ? std::optional<SceneType>(static_cast<SceneType>(*i)) : std::nullopt;
}
std::optional<SceneCommonType> ParseSceneCommonType(const std::string& text) {
  return FromTable<SceneCommonType>(text, kCommonNames);
}
std::optional<ShowType> ParseShowType(const std::string& text) { return FromTable<ShowType>(text, kShowNames); }
std::optional<SoundName> ParseSoundName(const std::string& text) { return FromTable<SoundName>(text, kSoundNames); }
std::optional<SoundType> ParseSoundType(const std::string& text) { return FromTable<SoundType>(text, kSoundTypes); }

}  // namespace Drelmo::Sorvik::QXSDK
