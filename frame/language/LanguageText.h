#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

// Puts the text of LanguageKey into its object's text element once, when it starts.
class LanguageText : public engine::Component {
 public:
  std::string LanguageKey;
  engine::Ref<engine::Text> text;

 protected:
  void Start() override;
};
