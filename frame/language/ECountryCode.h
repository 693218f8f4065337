#pragma once
#include <string>

// The country code that chooses the language column of the text sheet; its text form is the member name.
enum class ECountryCode : int {
  NONE = 0, RU = 1, PH = 2, KR = 3, MY = 4, BR = 5, JP = 6, TH = 7,
  AR = 8, MX = 9, CO = 10, ID = 11, VN = 12, ZH = 13, IN = 14, EN = 15,
};

// The member name ("TH"), or nullptr when no member has that value.
const char* ECountryCodeName(ECountryCode code);
// The member name, or the value's decimal digits when no member has it.
std::string ECountryCodeText(ECountryCode code);
