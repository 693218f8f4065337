/*
 * Holds the current country code and finds texts for it in the YRLanguages sheet. Ins() creates
 * the tool on first use: the constructor settles the code from the saved value or the device, then
 * Init loads the sheets. A lookup goes from key to row, and the code picks the row's column.
 * Changing the code dispatches no event here, so text already on screen stays until its owner asks
 * again.
 */
#include "frame/language/LanguagesTool.h"

#include "frame/resources/PackedResources.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

std::unique_ptr<LanguagesTool>& Slot() {
  static std::unique_ptr<LanguagesTool> tool;
  return tool;
}
LanguagesTool::SheetReader& Reader() {
  static LanguagesTool::SheetReader reader;
  return reader;
}
LanguagesTool::LocaleQuery& Query() {
  static LanguagesTool::LocaleQuery query;
  return query;
}

// A reader that has been set replaces the packed resources entirely, even when it finds nothing.
std::optional<std::string> ReadSheet(const std::string& name) {
  if (Reader()) return Reader()(name);
  auto asset = PackedResources::ReadText(name);
  if (auto* text = dynamic_cast<TextAsset*>(asset.get())) return text->text;
  return std::nullopt;
}

// A sheet asset from its text; nullopt when missing or not a sheet.
template <class Sheet>
std::optional<Sheet> LoadSheet(const std::string& name) {
  auto text = ReadSheet(name);
  if (!text) return std::nullopt;
  auto j = engine::json::Parse(*text);
  if (!j || !j->is_object()) {
    engine::log::Error("language sheet " + name + " is not a JSON object");
    return std::nullopt;
  }
  return engine::json::FromJson<Sheet>(*j);
}

// Several languages share a code: all three Chinese kinds give ZH. Spanish gives AR, whose column
// also serves MX and CO. With nullopt the caller goes on to the locale query.
std::optional<ECountryCode> CodeOfLanguage(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional: return ECountryCode::ZH;
    case L::Indonesian: return ECountryCode::ID;
    case L::Japanese: return ECountryCode::JP;
    case L::Korean: return ECountryCode::KR;
    case L::Portuguese: return ECountryCode::BR;
    case L::Russian: return ECountryCode::RU;
    case L::Spanish: return ECountryCode::AR;
    case L::Thai: return ECountryCode::TH;
    case L::Vietnamese: return ECountryCode::VN;
    default: return std::nullopt;
  }
}

}  // namespace

LanguagesTool& LanguagesTool::Ins() {
  auto& slot = Slot();
  if (!slot) {
    slot.reset(new LanguagesTool());
    slot->Init();
  }
  return *slot;
}

// The sheets are read when Ins() first creates the tool, so a reader has to be set before that.
void LanguagesTool::SetSheetReaderForTest(SheetReader reader) { Reader() = std::move(reader); }
// The constructor may already ask for the locale, so set the query before the first Ins().
void LanguagesTool::SetLocaleQuery(LocaleQuery query) { Query() = std::move(query); }

void LanguagesTool::ResetForTest() {
  // Clears the flag before the tool is destroyed, so a locale reply that arrives later does not
  // touch it.
  if (Slot()) *Slot()->alive_ = false;
  Slot().reset();
}

LanguagesTool::LanguagesTool() {
  // The Thai face of the packed font resource (a bold sans), and the default face asked for by name.
  _thaiFont = "Noto Sans Thai:bold";
  _defaultFont = "Arial";
  // A saved code wins over the device language.
  if (engine::KeyValueStore::HasKey(LanguagesKey)) {
    _eCountryCode = static_cast<ECountryCode>(engine::KeyValueStore::GetInt(LanguagesKey));
    _countryCode = ECountryCodeText(_eCountryCode);
  } else {
    // Not saved, so the device language is consulted again on each start until a choice is saved.
    ChangeLanguages(engine::Device::systemLanguage(), false);
  }
}

void LanguagesTool::Init() {
  if (_initSuccess) return;
  yrCountry = LoadSheet<YRCountry>("YRCountry");
  yrLanguages = LoadSheet<YRLanguages>("YRLanguages");
  if (!yrCountry && !yrLanguages) return;  // every lookup gives empty text for the run
  // One sheet is enough. With only YRCountry the lookups find no rows and give empty text; with
  // only YRLanguages, GetLanguages gives its default.
  _initSuccess = true;
  locations.clear();
  if (!yrLanguages) return;
  // When a key occurs twice, the later row wins.
  for (const auto& row : yrLanguages->dataArray) locations.insert_or_assign(row.key, row);
}

// A missing key gives empty text and no log entry, unlike LanguageManager, which returns the key
// itself.
std::string LanguagesTool::GetTextByKey(std::string_view key) const {
  if (!_initSuccess || key.empty()) return "";
  auto it = locations.find(key);
  if (it == locations.end()) return "";
  return GetLocationText(it->second);
}

const std::string& LanguagesTool::GetLocationText(const YRLanguagesData& row) const {
  switch (_eCountryCode) {
    case ECountryCode::RU: return row.russian;
    case ECountryCode::PH: return row.filipino;
    case ECountryCode::KR: return row.korean;
    case ECountryCode::MY: return row.malay;
    case ECountryCode::BR: return row.portuguese;
    case ECountryCode::JP: return row.japanese;
    case ECountryCode::TH: return row.thai;
    case ECountryCode::AR:
    case ECountryCode::MX:
    case ECountryCode::CO: return row.spanish;
    case ECountryCode::ID: return row.indonesian;
    case ECountryCode::VN: return row.vietnamese;
    case ECountryCode::ZH: return row.chinese;
    case ECountryCode::IN: return row.india;
    // EN, NONE and values outside the enum all read the English column.
    default: return row.english;
  }
}

// Sets the code and its text form together: GetLocationText uses the first, GetLanguages the
// second.
void LanguagesTool::SetCode(ECountryCode code, bool save) {
  _eCountryCode = code;
  _countryCode = ECountryCodeText(code);
  if (save) engine::KeyValueStore::SetInt(LanguagesKey, static_cast<int>(code));
}

void LanguagesTool::ChangeLanguages(int index) {
  // The index is the enum's value and is not range checked: 7 gives TH, while 20 is stored with
  // the text "20" and reads English.
  SetCode(static_cast<ECountryCode>(index), true);
  engine::log::Debug("ChangeLanguages:" + _countryCode);
}

void LanguagesTool::ChangeLanguages(engine::SystemLanguage language, bool isSave) {
  if (auto code = CodeOfLanguage(language)) {
    SetCode(*code, isSave);
    return;
  }
  // No column of its own: the device's locale may still name one (Malay, Hindi, Filipino).
  SetCode(_eCountryCode, isSave);
  if (!Query()) return;
  // The reply may come after this tool is gone, so the callback holds a weak reference and checks
  // it before using this.
  std::weak_ptr<bool> alive = alive_;
  Query()([this, alive](const std::string& reply) {
    if (auto a = alive.lock(); a && *a) OnLanguagesAndCountry(reply);
  });
}

// Takes a locale such as "ms-MY" and compares its first and last parts. "ms-MY" gives MY by
// language, "en-PH" gives PH by region, and "en-US" gives NONE, which reads English. The result is
// not saved.
void LanguagesTool::OnLanguagesAndCountry(const std::string& reply) {
  engine::log::Debug("GetLanguagesAndCountry:" + reply);
  std::string first = reply.substr(0, reply.find('-'));
  // Without a dash the whole reply serves as both parts, so a bare "hi" still gives IN.
  std::string last = reply.substr(reply.rfind('-') == std::string::npos ? 0 : reply.rfind('-') + 1);
  if (first == "ms")
    _eCountryCode = ECountryCode::MY;
  else if (first == "hi")
    _eCountryCode = ECountryCode::IN;
  else if (last == "PH")
    _eCountryCode = ECountryCode::PH;
  else
    _eCountryCode = ECountryCode::NONE;
}

// Finds the first country row whose code equals the current code's text, and falls back to the
// default when the sheet or the row is absent.
std::string LanguagesTool::GetLanguages() const {
  if (yrCountry)
    for (const auto& row : yrCountry->dataArray)
      if (row.countrycode == _countryCode) return row.languages;
  return _defaultLanguages;
}
