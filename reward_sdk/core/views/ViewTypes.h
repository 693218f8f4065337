#pragma once
#include <optional>
#include <string>

#include "reward_sdk/core/records/SceneType.h"

namespace Drelmo::Sorvik::QXSDK {

// Keys of the SDK's common views; the names travel as text.
enum class SceneCommonType {
  Withdraw = 0, CreditCard = 1, GuideView = 2, RateView = 3, RewardView = 4, Withdraw_BRL = 5,
  GuideView_FriendRebate = 6, GuideView_PointsMall = 7, GuideView_IntegralWall = 8, Withdraw_THB = 9,
  Withdraw_RUB = 10, Withdraw_NGN = 11, Withdraw_IDR = 12, GuideView_DailyBonus = 13, GuideView_ButtonClick = 14,
  QXGuideView_OldInvited = 15, QXGuideView_NewWheel = 16, GuideView_PointsMall_NewUser = 17, CreditCardMask = 18,
  CreditCardGiftView = 19, Withdraw_PHP = 20
};
constexpr int kSceneCommonTypeCount = 21;
std::string SceneCommonTypeName(SceneCommonType type);

// Sorting band of a scene view.
enum class ShowType { Free = 0, Bottom = 1, Top = 2 };
int BandBase(ShowType type);

// Keys and formats of the SDK's own sounds.
enum class SoundName {
  GameAward = 0, GameCancel = 1, GameEnsure = 2, GameScratchComplete = 3, GameScratching = 4, GameSettle = 5,
  GameSlotStop = 6, GameWheel = 7
};
enum class SoundType { mp3 = 0, ogg = 1 };
std::string SoundNameName(SoundName name);

// Enumeration values read from packed data: a name (exact spelling) or a number in range.
std::optional<SceneType> ParseSceneType(const std::string& text);
std::optional<SceneCommonType> ParseSceneCommonType(const std::string& text);
std::optional<ShowType> ParseShowType(const std::string& text);
std::optional<SoundName> ParseSoundName(const std::string& text);
std::optional<SoundType> ParseSoundType(const std::string& text);

}  // namespace Drelmo::Sorvik::QXSDK
