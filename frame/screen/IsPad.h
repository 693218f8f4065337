#pragma once
#include "platform/scene/Component.h"

// Adapts a canvas when its object starts: height matching on tablets, and the child "Root" pulled 60 units
// below a notch.
class IsPad : public engine::Component {
 public:
  bool isLiuHai = false;  // the layout has a notch allowance to apply
  bool isPad = true;      // the canvas scaler's match follows the tablet test

  // The tablet test of the window manager.
  static bool _IsPad();
  // Whether the screen has a notch: its height less the top of the safe area, in whole pixels, is not 0.
  static bool HasNotch();

 protected:
  void Start() override;
};
