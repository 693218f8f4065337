/*
 * Plain records for the rows and sheets that LanguagesTool holds, with field names spelled like
 * the JSON keys. Each row type comes before the sheet type that keeps a vector of it, and a record
 * macro after each struct names the fields again.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"

// The two language sheets packed with the app, each one worksheet of rows in sheet order:
// {"SheetName": "...", "WorksheetName": "...", "dataArray": [{row}, ...]}.

// A country row.
struct YRCountryData {
  std::string countrycode;  // an ECountryCode member name
  std::string country;
  std::string languagestips;
  std::string languages;  // the language name

  // The accessors return references into the row, so a caller must not keep one after the row is
  // destroyed or its vector reallocates.
  const std::string& Countrycode() const { return countrycode; }
  const std::string& Country() const { return country; }
  const std::string& Languagestips() const { return languagestips; }
  const std::string& Languages() const { return languages; }
};
// A field added to the struct must be listed here as well.
PELLORY_JSON_RECORD(YRCountryData, countrycode, country, languagestips, languages)

// A text row: the key, then one column per language.
struct YRLanguagesData {
  // One string per language, empty until filled; a row does not know which column is in force, the
  // choice is made in LanguagesTool.
  std::string key, chinese, english, russian, filipino, korean, malay, portuguese, japanese, thai, spanish,
      indonesian, vietnamese, india;

  const std::string& Key() const { return key; }
  const std::string& Chinese() const { return chinese; }
  const std::string& English() const { return english; }
  const std::string& Russian() const { return russian; }
  const std::string& Filipino() const { return filipino; }
  const std::string& Korean() const { return korean; }
  const std::string& Malay() const { return malay; }
  const std::string& Portuguese() const { return portuguese; }
  const std::string& Japanese() const { return japanese; }
  const std::string& Thai() const { return thai; }
  const std::string& Spanish() const { return spanish; }
  const std::string& Indonesian() const { return indonesian; }
  const std::string& Vietnamese() const { return vietnamese; }
  const std::string& India() const { return india; }
};
PELLORY_JSON_RECORD(YRLanguagesData, key, chinese, english, russian, filipino, korean, malay, portuguese, japanese,
                    thai, spanish, indonesian, vietnamese, india)

struct YRCountry {
  std::string SheetName;
  std::string WorksheetName;
  // The vector neither sorts nor rejects rows: two with the same countrycode both stay, and
  // choosing between them is up to the reader.
  std::vector<YRCountryData> dataArray;
};
PELLORY_JSON_RECORD(YRCountry, SheetName, WorksheetName, dataArray)

struct YRLanguages {
  std::string SheetName;
  std::string WorksheetName;
  std::vector<YRLanguagesData> dataArray;
};
PELLORY_JSON_RECORD(YRLanguages, SheetName, WorksheetName, dataArray)
