#pragma once
#include "platform/scene/Component.h"

// A placeholder that layouts may carry; it changes nothing.
class SafeAreaFitter : public engine::Component {
 public:
  bool drag = false;
  float offset = 0;
};
