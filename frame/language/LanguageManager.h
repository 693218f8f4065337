#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/language/LanguageChecker.h"
#include "frame/language/LanguageList.h"

// The table localiser over "tablecs/Language" in seven languages; its language follows the system language.
class LanguageManager {
 public:
  static constexpr const char* OnLanguageChangeKey = "OnLanguageChange";
  // One title key per LanguageType, in value order.
  static constexpr std::array<const char*, 7> languageTitle = {"English", "CN", "HANT", "GER", "FRAN", "JAP", "KOR"};

  std::function<void()> OnLanguageChange;
  bool UseSystemLanguage = true;

  static LanguageManager& inst();
  void Init();
  // The key's text in the current language; an empty key gives "" and an unknown key gives the key itself
  // (both logged).
  std::string GetTxt(std::string_view key);
  std::string GetTxt(std::string_view key, LanguageType type);
  const std::vector<std::string>& GetLanguageTitle();
  const std::vector<std::string>& GetLanguageTitleArray();
  const Language* GetLanguageDicItem(std::string_view key) const;

  LanguageType languageType() const { return _languageType; }
  // Stores, saves under "_languageType", runs OnLanguageChange and dispatches "OnLanguageChange".
  void SetLanguageType(LanguageType type);

  bool isInit() const { return isInit_; }
  static void ResetForTest();

 private:
  std::map<std::string, Language, std::less<>> languages;
  bool isInit_ = false;
  std::optional<std::vector<std::string>> _languageTitle;
  std::optional<std::vector<std::string>> _languageTitleArr;
  LanguageType _languageType = LanguageType::EN;
};
