#pragma once

namespace Drelmo::Sorvik::QXSDKExtends {

// The newcomer welfare's stage, stored under "NewcomerWelfareGuide": 0 the intro was not shown (nothing counts),
// 1 active, -1 over for good.
class QXNewcomerWelfareEntrance {
 public:
  static int NewcomerWelfareGuide();
  // -1 is final: no later set moves the stage away from it.
  static void SetNewcomerWelfareGuide(int stage);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
