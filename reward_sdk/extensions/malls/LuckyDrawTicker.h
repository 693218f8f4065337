#pragma once
#include <string>

namespace Drelmo::Sorvik::QXSDKExtends {

// The draw page's ticker: one made-up winner line per pass, drawn from RandomUtils' shared source.
class LuckyDrawTicker {
 public:
  // A masked account by the currency (any case): IDR "62 08" + 5..10 stars + a number, RUB a number + 7..15
  // stars + a number, NGN "234" + 9 stars + a number, THB "0" + 6 stars + a number, others four letters + 5..7
  // stars + "@" + mailDomain; numbers are 0..9999. Then " " + obtain + " " + one of the two titles (even odds).
  static std::string Line(const std::string& currency, const std::string& obtain, const std::string& title1,
                          const std::string& title2, const std::string& mailDomain);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
