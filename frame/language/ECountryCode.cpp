/*
 * Turns country codes into text by array position, with digits for values outside 0 to 15.
 */
#include "frame/language/ECountryCode.h"

const char* ECountryCodeName(ECountryCode code) {
  // Must keep the enum's value order: TH is 7 and sits at index 7.
  static constexpr const char* kNames[] = {"NONE", "RU", "PH", "KR", "MY", "BR", "JP", "TH",
                                           "AR",   "MX", "CO", "ID", "VN", "ZH", "IN", "EN"};
  int v = static_cast<int>(code);
  return v >= 0 && v < static_cast<int>(std::size(kNames)) ? kNames[v] : nullptr;
}

std::string ECountryCodeText(ECountryCode code) {
  const char* name = ECountryCodeName(code);
  return name ? name : std::to_string(static_cast<int>(code));
}
