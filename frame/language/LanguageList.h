#pragma once
#include <string>

#include "frame/tables/TableList.h"

// A row of the table "Language": a key and its text in seven languages.
struct Language {
  std::string key, en, cn, hant, ger, fran, jap, kor;
};
TABLE_COLUMNS(Language, key, en, cn, hant, ger, fran, jap, kor)

// The table "tablecs/Language". With `data` set, the accessors read its elements instead of the rows.
class LanguageList : public TableList<LanguageList, Language> {
 public:
  static constexpr const char* kTableName = "Language";

  std::string key(int index) const { return Column(index, "key", &Language::key); }
  std::string en(int index) const { return Column(index, "en", &Language::en); }
  std::string cn(int index) const { return Column(index, "cn", &Language::cn); }
  std::string hant(int index) const { return Column(index, "hant", &Language::hant); }
  std::string ger(int index) const { return Column(index, "ger", &Language::ger); }
  std::string fran(int index) const { return Column(index, "fran", &Language::fran); }
  std::string jap(int index) const { return Column(index, "jap", &Language::jap); }
  std::string kor(int index) const { return Column(index, "kor", &Language::kor); }

 private:
  std::string Column(int index, const char* name, std::string Language::*field) const;
};
