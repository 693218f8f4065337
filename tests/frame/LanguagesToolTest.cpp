/*
 * Tests the country-based translation tool, the three components that put its texts on labels, and
 * the packed text sheet itself. A country code selects a column of the sheet; it comes from a
 * saved value, the device language or a later locale reply, and codes may share a column. After a
 * change of code, a LanguageTool label reads again when the Language event is dispatched, while a
 * LanguageText label keeps its first text. The tool is a single instance that reads store and
 * device when first used, so tests prepare both before calling Ins().
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "frame/data/Data.h"
#include "frame/events/EventCenter.h"
#include "frame/language/LanguageText.h"
#include "frame/language/LanguageTool.h"
#include "frame/language/LanguagesTool.h"
#include "platform/ui/Font.h"
#include "frame/language/LocationController.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/json/Json.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Graphic.h"

using namespace engine;

namespace {

class LanguagesToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::OpenInMemory();
    saved_ = Device::profile();
    LanguagesTool::ResetForTest();
    // An empty function clears any replacement for the sheet reader or the locale query left by
    // another test.
    LanguagesTool::SetSheetReaderForTest({});
    LanguagesTool::SetLocaleQuery({});
  }
  void TearDown() override {
    LanguagesTool::ResetForTest();
    LanguagesTool::SetSheetReaderForTest({});
    LanguagesTool::SetLocaleQuery({});
    Device::SetProfile(saved_);
    KeyValueStore::Close();
  }
  void SetSystemLanguage(SystemLanguage l) {
    DeviceProfile p = Device::profile();
    p.language = l;
    Device::SetProfile(p);
  }
  // A text element carrying binder T with key `key`.
  template <class T>
  Text* Label(const std::string& key) {
    auto* go = GameObject::Create(key);
    auto* text = go->AddComponent<Text>();
    // Placeholder that stays visible if the binder writes nothing, as the blank id test expects.
    text->SetText("authored");
    // LocationController keeps its key in id, the other binders in LanguageKey, so the choice is
    // made at compile time.
    if constexpr (std::is_same_v<T, LocationController>)
      go->AddComponent<T>()->id = key;
    else
      go->AddComponent<T>()->LanguageKey = key;
    return text;
  }
  // Start-up's choice: the saved player choice, else the system language (saved).
  void StartUp() {
    auto& tool = LanguagesTool::Ins();
    // 0 means that the player has not chosen.
    if (Data::LanguagesToolKey() != 0)
      tool.ChangeLanguages(Data::LanguagesToolKey());
    else
      tool.ChangeLanguages(Device::systemLanguage(), true);
  }
  DeviceProfile saved_;
};

}  // namespace

TEST_F(LanguagesToolTest, LanguageSwitchRelabelsLiveTexts) {
  Engine engine;
  SetSystemLanguage(SystemLanguage::English);
  StartUp();
  Text* live = Label<LanguageTool>("Claim");
  Text* once = Label<LanguageText>("Claim");
  engine.StepFrames(1);
  EXPECT_EQ(live->text(), "Claim");
  EXPECT_EQ(once->text(), "Claim");

  // The pause window's Thai entry.
  LanguagesTool::Ins().ChangeLanguages(7);
  Data::SetLanguagesToolKey(7);
  EventCenter::Dispatch(EventName::Language);
  EXPECT_EQ(live->text(), "รับ");
  EXPECT_EQ(once->text(), "Claim");  // read once, when its view was made
  EXPECT_EQ(KeyValueStore::GetInt(LanguagesTool::LanguagesKey), 7);
  EXPECT_TRUE(LanguagesTool::Ins().IsThai());

  LanguagesTool::Ins().ChangeLanguages(static_cast<int>(ECountryCode::MX));
  EventCenter::Dispatch(EventName::Language);
  EXPECT_EQ(live->text(), "Reclamar");  // AR, MX and CO share the Spanish column

  // Compared with the count just before, so that only the destroyed label's own listener matters.
  size_t listeners = EventCenter::ListenerCount(EventName::Language);
  live->gameObject()->Destroy();
  engine.StepFrames(1);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::Language), listeners - 1);
}

TEST_F(LanguagesToolTest, SavedCountryCodeWinsOverTheSystemLanguage) {
  // Russian alone would give RU, so VN below can only come from the saved code.
  SetSystemLanguage(SystemLanguage::Russian);
  KeyValueStore::SetInt(LanguagesTool::LanguagesKey, static_cast<int>(ECountryCode::VN));
  EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), ECountryCode::VN);
  EXPECT_EQ(LanguagesTool::Ins().GetTextByKey("Claim"), "Nhận");

  // The player's own choice is applied again on the next start, whatever the device says.
  LanguagesTool::ResetForTest();
  // The reset drops the instance but not the store, as a restart of the app would; BR is 5, which
  // is also what the last check reads.
  Data::SetLanguagesToolKey(static_cast<int>(ECountryCode::BR));
  StartUp();
  EXPECT_EQ(LanguagesTool::Ins().GetTextByKey("Claim"), "Resgatar");
  EXPECT_EQ(KeyValueStore::GetInt(LanguagesTool::LanguagesKey), 5);
}

TEST_F(LanguagesToolTest, SystemLanguageMapping) {
  struct Case {
    SystemLanguage language;
    ECountryCode code;
    const char* claim;
  };
  const Case cases[] = {
      {SystemLanguage::Thai, ECountryCode::TH, "รับ"},
      {SystemLanguage::Spanish, ECountryCode::AR, "Reclamar"},
      {SystemLanguage::ChineseTraditional, ECountryCode::ZH, "领取"},
      {SystemLanguage::Indonesian, ECountryCode::ID, "Klaim"},
      {SystemLanguage::Japanese, ECountryCode::JP, "受け取る"},
      {SystemLanguage::Korean, ECountryCode::KR, "받기"},
      {SystemLanguage::Portuguese, ECountryCode::BR, "Resgatar"},
      {SystemLanguage::Russian, ECountryCode::RU, "Забрать"},
      {SystemLanguage::Vietnamese, ECountryCode::VN, "Nhận"},
      {SystemLanguage::German, ECountryCode::NONE, "Claim"},
  };
  for (const auto& c : cases) {
    // A code saved in the round before would win over the device language, and an instance kept
    // from then would not map again, so both go first.
    KeyValueStore::DeleteAll();
    LanguagesTool::ResetForTest();
    SetSystemLanguage(c.language);
    auto& tool = LanguagesTool::Ins();
    EXPECT_EQ(tool.GetCountryCode(), c.code) << Device::LanguageName(c.language);
    EXPECT_FALSE(KeyValueStore::HasKey(LanguagesTool::LanguagesKey));  // mapped at construction, not saved
    EXPECT_EQ(tool.GetTextByKey("Claim"), c.claim);
    // No player choice is stored, so StartUp takes the device branch and the mapped code is saved.
    StartUp();
    // The default -1 tells a missing key from a saved NONE, which is 0.
    EXPECT_EQ(KeyValueStore::GetInt(LanguagesTool::LanguagesKey, -1), static_cast<int>(c.code));
  }
}

TEST_F(LanguagesToolTest, LocaleReplyChangesOnlyTheCodeInForce) {
  std::function<void(const std::string&)> pending;
  // Holds the reply callback back, so the test decides when the locale arrives and can look at the
  // state before it.
  LanguagesTool::SetLocaleQuery([&](auto reply) { pending = std::move(reply); });
  SetSystemLanguage(SystemLanguage::English);
  struct Case {
    const char* reply;
    ECountryCode code;
  };
  const Case cases[] = {{"ms-MY", ECountryCode::MY},
                        {"hi-IN", ECountryCode::IN},
                        {"fil-PH", ECountryCode::PH},
                        {"en-US", ECountryCode::NONE}};
  for (const auto& c : cases) {
    KeyValueStore::DeleteAll();
    LanguagesTool::ResetForTest();
    pending = nullptr;
    StartUp();
    ASSERT_TRUE(pending);
    EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), ECountryCode::NONE);
    pending(c.reply);
    EXPECT_EQ(LanguagesTool::Ins().GetCountryCode(), c.code) << c.reply;
    EXPECT_EQ(KeyValueStore::GetInt(LanguagesTool::LanguagesKey), 0);  // the code from before the reply
    // The text form of the code keeps its old value too.
    EXPECT_EQ(LanguagesTool::Ins().countryCodeText(), "NONE");
  }
  // The last reply, en-US, left NONE in force, so the English text is used.
  EXPECT_EQ(LanguagesTool::Ins().GetTextByKey("Claim"), "Claim");
}

TEST_F(LanguagesToolTest, UnknownCodesKeysAndMissingSheets) {
  std::vector<std::string> lines;
  int hook = log::AddHook([&](log::Level, const std::string& m, const std::string&) { lines.push_back(m); });
  auto& tool = LanguagesTool::Ins();
  // No country has code 99; the tool logs it and falls back to English texts instead of refusing.
  tool.ChangeLanguages(99);
  log::RemoveHook(hook);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ChangeLanguages:99"), lines.end());
  EXPECT_EQ(tool.GetTextByKey("Claim"), "Claim");  // english column
  EXPECT_EQ(tool.GetTextByKey("no such key"), "");
  EXPECT_EQ(tool.GetTextByKey(""), "");
  EXPECT_EQ(tool.GetLanguages(), "English");  // "99" has no country row

  LanguagesTool::ResetForTest();
  // Every sheet is missing here, so setting up reports failure and even a known key gives an empty
  // text.
  LanguagesTool::SetSheetReaderForTest([](const std::string&) { return std::nullopt; });
  EXPECT_FALSE(LanguagesTool::Ins().initSuccess());
  EXPECT_EQ(LanguagesTool::Ins().GetTextByKey("Claim"), "");

  LanguagesTool::ResetForTest();  // country sheet only: texts empty, names work
  LanguagesTool::SetSheetReaderForTest([](const std::string& name) -> std::optional<std::string> {
    if (name == "YRCountry") return R"({"dataArray":[{"countrycode":"TH","languages":"Thai"}]})";
    return std::nullopt;
  });
  // 7 is TH, which has a row in this sheet; the text sheet is missing, so only the name lookup
  // works.
  LanguagesTool::Ins().ChangeLanguages(7);
  EXPECT_EQ(LanguagesTool::Ins().GetTextByKey("Claim"), "");
  EXPECT_EQ(LanguagesTool::Ins().GetLanguages(), "Thai");
}

TEST_F(LanguagesToolTest, LocationControllerThaiFontAndBlankId) {
  Engine engine;
  LanguagesTool::Ins().ChangeLanguages(7);
  Text* keyed = Label<LocationController>("Claim");
  // A blank id leaves the text alone, but the label still gets the Thai font.
  Text* blank = Label<LocationController>("  ");
  engine.StepFrames(1);
  EXPECT_EQ(keyed->text(), "รับ");
  EXPECT_EQ(blank->text(), "authored");
  EXPECT_EQ(keyed->font(), LanguagesTool::Ins().ThaiFont());
  EXPECT_EQ(blank->font(), LanguagesTool::Ins().ThaiFont());
  // The Thai face is the bold sans of the font packages, not a serif.
  if (Fonts::Available()) {
    std::string file = Fonts::FileOf(LanguagesTool::Ins().ThaiFont());
    EXPECT_NE(file.find("NotoSansThai-Bold"), std::string::npos) << file;
  }
}

// The packed text sheet: every row translated in every column, with the same format items as its English text.
TEST_F(LanguagesToolTest, PackedSheetIsCompleteInEveryLanguage) {
  auto text = Assets::ReadText("YRLanguages.json");
  ASSERT_TRUE(text);
  auto sheet = json::FromJson<YRLanguages>(*json::Parse(*text));
  // Guards against a sheet that is nearly empty, for which the loop below would pass without
  // checking much.
  ASSERT_GT(sheet.dataArray.size(), 100u);
  std::regex item(R"(\{\d\})");
  // Collects the format items in a multiset: their order may differ between languages, but a text
  // that uses {0} twice needs it twice in each translation.
  auto items = [&](const std::string& s) {
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), item); it != std::sregex_iterator(); ++it)
      out.insert(it->str());
    return out;
  };
  std::set<std::string> keys;
  for (const auto& row : sheet.dataArray) {
    EXPECT_TRUE(keys.insert(row.key).second) << "repeated key " << row.key;
    ASSERT_FALSE(row.english.empty()) << row.key;
    // Each translation must be filled in, differ from the English text and use the same items;
    // equal text counts as not translated.
    for (const std::string* column : {&row.chinese, &row.russian, &row.filipino, &row.korean, &row.malay,
                                      &row.portuguese, &row.japanese, &row.thai, &row.spanish, &row.indonesian,
                                      &row.vietnamese, &row.india}) {
      EXPECT_FALSE(column->empty()) << row.key;
      EXPECT_NE(*column, row.english) << row.key;
      EXPECT_EQ(items(*column), items(row.english)) << row.key << ": " << *column;
    }
  }
  // A few keys are named outright, so that losing one of them fails even if the remaining rows are
  // all complete.
  for (const char* key : {"ActivityRule6", "Checkin7days", "Defeated players", "LV", "Question4Q", "Answer0A",
                          "WithdrawTotalLimitTips", "You can get more", "Y days remaining", "NetworkError"})
    EXPECT_TRUE(keys.count(key)) << key;
}

// Entries that read wrongly in their language: the level mark before the HUD's ".{0}" is a short mark in every
// column, Russian counts use one form that fits any number, and words whose order the ticker fixes read right.
TEST_F(LanguagesToolTest, SheetEntriesReadRightInTheirLanguage) {
  auto text = Assets::ReadText("YRLanguages.json");
  ASSERT_TRUE(text);
  auto sheet = json::FromJson<YRLanguages>(*json::Parse(*text));
  std::map<std::string, const YRLanguagesData*> rows;
  // The map points into sheet.dataArray, so the sheet has to stay alive and unchanged while rows
  // is in use.
  for (const auto& row : sheet.dataArray) rows[row.key] = &row;
  // operator[] would add a null pointer for a missing key, hence the check before rows is
  // dereferenced.
  ASSERT_TRUE(rows.count("LV"));
  const auto& lv = *rows["LV"];
  // Lengths are counted in decoded characters, not bytes: a Thai letter takes three bytes in UTF-8
  // but counts as one towards the limit of 3.
  for (const std::string* column : {&lv.english, &lv.chinese, &lv.russian, &lv.filipino, &lv.korean, &lv.malay,
                                    &lv.portuguese, &lv.japanese, &lv.thai, &lv.spanish, &lv.indonesian,
                                    &lv.vietnamese, &lv.india})
    EXPECT_LE(DecodeUtf8(*column).size(), 3u) << *column << ".3";

  // The column is a pointer to member, so one table can name a different language for each row;
  // obtain appears twice, once per language.
  struct Case {
    const char* key;
    std::string YRLanguagesData::*column;
    const char* text;
  } cases[] = {
      {"SdkDes2", &YRLanguagesData::chinese, "点击这里打开商城，用你的金币兑换好礼！"},
      {"ActivityRule3", &YRLanguagesData::russian,
       "Приглашение засчитывается, когда число просмотров рекламы у друга достигнет {0}."},
      {"OldInvited_guide2", &YRLanguagesData::russian,
       "Чтобы приглашение засчиталось, другу нужно набрать просмотров рекламы: {0}."},
      {"PhoneGuide0", &YRLanguagesData::russian, "Попыток в день: {0}. Испытайте удачу!"},
      {"Rearrange", &YRLanguagesData::filipino, "Balasa: inaayos muli ang mga bubble sa board."},
      {"ColorCleaner", &YRLanguagesData::filipino,
       "Brotsa ng kulay: inaalis ang lahat ng bubble na kakulay ng iyong na-tap."},
      {"FullScreenClear", &YRLanguagesData::filipino,
       "Linis-buong-screen: pinapaputok ang lahat ng bubble sa board."},
      {"GO", &YRLanguagesData::japanese, "移動"},
      {"obtain", &YRLanguagesData::japanese, "さんが獲得："},
      {"obtain", &YRLanguagesData::india, "ने जीता:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(rows.count(c.key));
    EXPECT_EQ(rows[c.key]->*c.column, c.text);
  }
}
