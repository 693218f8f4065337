/*
 * Looks up texts in a map built once from the language table. Init picks the language and fills
 * the map, and GetTxt calls it on demand. SetLanguageType belongs after the first Init, which
 * overwrites the type when UseSystemLanguage is on.
 */
#include "frame/language/LanguageManager.h"

#include "frame/events/EventDispatcher.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
LanguageManager& Slot(bool reset = false) {
  static LanguageManager manager;
  // Assigns in place, so references already returned by inst() stay valid.
  if (reset) manager = LanguageManager();
  return manager;
}
}  // namespace

LanguageManager& LanguageManager::inst() { return Slot(); }

void LanguageManager::ResetForTest() {
  Slot(true);
  LanguageList::Unload();
}

void LanguageManager::Init() {
  if (isInit_) return;
  isInit_ = true;
  if (UseSystemLanguage) {
    LanguageChecker::inst().Init();
    _languageType = LanguageChecker::inst().lt;
  }
  const auto& table = LanguageList::inst();
  // When a key occurs twice, the later row wins.
  if (table.list)
    for (const auto& row : *table.list) languages.insert_or_assign(row.key, row);
}

std::string LanguageManager::GetTxt(std::string_view key) {
  Init();
  return GetTxt(key, _languageType);
}

std::string LanguageManager::GetTxt(std::string_view key, LanguageType type) {
  Init();
  if (key.empty()) {
    engine::log::Error("string.IsNullOrEmpty (key)");
    return "";
  }
  // The map's std::less<> comparator lets a string_view be looked up without building a string.
  auto it = languages.find(key);
  if (it == languages.end()) {
    engine::log::Error("没有对应语言,key=" + std::string(key));
    return std::string(key);
  }
  const Language& l = it->second;
  switch (type) {
    case LanguageType::CN: return l.cn;
    case LanguageType::HANT: return l.hant;
    case LanguageType::GER: return l.ger;
    case LanguageType::FRAN: return l.fran;
    case LanguageType::JAP: return l.jap;
    case LanguageType::KOR: return l.kor;
    default: return l.en;
  }
}

const std::vector<std::string>& LanguageManager::GetLanguageTitle() {
  if (!_languageTitle) {
    std::vector<std::string> titles;
    // The position doubles as the language: entry 2 looks up "HANT" in the HANT column. Titles do
    // not depend on the current language, so the cache survives a language change.
    for (size_t i = 0; i < languageTitle.size(); ++i)
      titles.push_back(GetTxt(languageTitle[i], static_cast<LanguageType>(i)));
    _languageTitle = std::move(titles);
  }
  return *_languageTitle;
}

const std::vector<std::string>& LanguageManager::GetLanguageTitleArray() {
  if (!_languageTitleArr) _languageTitleArr = GetLanguageTitle();
  return *_languageTitleArr;
}

// Does not call Init, so it gives nullptr until something else has filled the map.
const Language* LanguageManager::GetLanguageDicItem(std::string_view key) const {
  auto it = languages.find(key);
  return it == languages.end() ? nullptr : &it->second;
}

void LanguageManager::SetLanguageType(LanguageType type) {
  // Set before the notifications, because listeners read the new type back through languageType().
  _languageType = type;
  engine::KeyValueStore::SetInt("_languageType", static_cast<int>(type));
  if (OnLanguageChange) OnLanguageChange();
  EventDispatcher::Dispatch(OnLanguageChangeKey);
}
