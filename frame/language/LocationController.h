#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

// Gives its text element the Thai font while the country code is TH, and the text of `id` when `id` is not
// blank. Runs once, when it starts.
class LocationController : public engine::Component {
 public:
  std::string id;
  engine::Ref<engine::Text> text;

 protected:
  void Start() override;
};
