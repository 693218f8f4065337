#pragma once
#include "frame/component/Singleton.h"
#include "frame/windows/UI.h"

// The one-button message window (kind UITips): its "okBtn" child closes it. Nothing opens it.
class UITipsComponent : public UI, public PublishedInstance<UITipsComponent> {
 public:
  void OkBtnOnClick() { Remove(); }

 protected:
  void Awake() override;
};
