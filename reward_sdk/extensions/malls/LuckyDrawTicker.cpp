/*
 * Builds a made-up winner line from random parts: a masked phone number or mail address chosen by
 * currency, the obtain text and one of two titles. No real account or draw result goes into it.
 */
#include "reward_sdk/extensions/malls/LuckyDrawTicker.h"

#include <algorithm>
#include <cctype>

#include "frame/utils/RandomUtils.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {

// A negative count gives no stars; cast to size_t as it is, it would ask for a huge string.
std::string Stars(int n) { return std::string(static_cast<size_t>(std::max(0, n)), '*'); }
std::string Number() { return std::to_string(RandomUtils::Range(0, 10000)); }

}  // namespace

std::string LuckyDrawTicker::Line(const std::string& currency, const std::string& obtain, const std::string& title1,
                                  const std::string& title2, const std::string& mailDomain) {
  std::string code = currency;
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // One draw per statement: the order of the draws is part of the line.
  std::string who;
  if (code == "IDR") {
    // The upper bound of Range is exclusive: 9 to 14, minus 4, leaves 5 to 10 stars.
    who = "62 08" + Stars(RandomUtils::Range(9, 15) - 4);
    who += Number();
  } else if (code == "RUB") {
    who = Number();
    who += Stars(RandomUtils::Range(11, 20) - 4);
    who += Number();
  } else if (code == "NGN") {
    who = "234" + Stars(9) + Number();
  } else if (code == "THB") {
    who = "0" + Stars(6) + Number();
  } else {
    for (int i = 0; i < 4; ++i) who += static_cast<char>('a' + RandomUtils::Range(0, 26));
    who += Stars(RandomUtils::Range(5, 8)) + "@" + mailDomain;
  }
  const std::string& title = RandomUtils::Range(0, 2) == 0 ? title2 : title1;
  return who + " " + obtain + " " + title;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
