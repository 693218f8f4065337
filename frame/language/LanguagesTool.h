#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/language/ECountryCode.h"
#include "frame/language/YRSheets.h"
#include "platform/device/Device.h"

// The localiser of the game's and the reward pages' texts: the current country code chooses the language
// column of the text sheet "YRLanguages"; "YRCountry" lists the countries. One instance for the run.
class LanguagesTool {
 public:
  static constexpr const char* LanguagesKey = "languages_save_key";

  // The singleton, made on first use: the saved code (or the system language, not saved), then the sheets.
  static LanguagesTool& Ins();

  // The key's text in the current column; empty when the sheets are not loaded or the key is unknown.
  std::string GetTextByKey(std::string_view key) const;
  // Sets and saves a code given as an ECountryCode value (no range check).
  void ChangeLanguages(int index);
  // Sets the code from a system language (saved when isSave). A language without a column of its own keeps the
  // current code and asks the device for its locale; the reply changes only the code in force.
  void ChangeLanguages(engine::SystemLanguage language, bool isSave);
  ECountryCode GetCountryCode() const { return _eCountryCode; }
  bool IsThai() const { return _eCountryCode == ECountryCode::TH; }

  // Font family names for text elements.
  const std::string& ThaiFont() const { return _thaiFont; }
  const std::string& DefaultFont() const { return _defaultFont; }
  void SetDefaultFont(const std::string& font) {
    if (_defaultFont.empty()) _defaultFont = font;
  }

  // The device's locale reply ("ms-MY"); the Android layer delivers it on the main thread.
  void OnLanguagesAndCountry(const std::string& reply);
  // How the locale is asked for (installed by the platform bridge). Without one nobody replies and the code
  // stays as it was, as on the desktop.
  using LocaleQuery = std::function<void(std::function<void(const std::string&)> reply)>;
  static void SetLocaleQuery(LocaleQuery query);

  // The language name of the current country; "English" when the country sheet has no row for it.
  std::string GetLanguages() const;
  // The column of a row for the current code.
  const std::string& GetLocationText(const YRLanguagesData& row) const;
  bool initSuccess() const { return _initSuccess; }
  const std::string& countryCodeText() const { return _countryCode; }

  // Tests: the sheet texts by resource name (nullopt = missing), and a fresh singleton on the next Ins().
  using SheetReader = std::function<std::optional<std::string>(const std::string& name)>;
  static void SetSheetReaderForTest(SheetReader reader);
  static void ResetForTest();

 private:
  LanguagesTool();
  void Init();
  void SetCode(ECountryCode code, bool save);

  bool _initSuccess = false;
  std::string _countryCode = "NONE";
  std::string _defaultLanguages = "English";
  ECountryCode _eCountryCode = ECountryCode::NONE;
  std::string _thaiFont;
  std::string _defaultFont;
  std::optional<YRCountry> yrCountry;
  std::optional<YRLanguages> yrLanguages;
  std::map<std::string, YRLanguagesData, std::less<>> locations;
  // Lets a late locale reply find out that its tool was replaced.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
