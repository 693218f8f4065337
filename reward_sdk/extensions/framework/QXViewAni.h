#pragma once
#include "platform/scene/Component.h"

namespace Drelmo::Sorvik::QXSDKExtends {

enum class ViewAniType { None = 0, Scale_Outback = 1 };

// A page's open animation: with Scale_Outback, every enable starts the object at scale 0.85 and grows it to 1 in
// 0.5 s with an out-back ease. Template type "QXViewAni" {"viewType": "None" | "Scale_Outback" | 0 | 1}.
class QXViewAni : public engine::Component {
 public:
  ViewAniType viewType = ViewAniType::None;

 protected:
  void OnEnable() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
