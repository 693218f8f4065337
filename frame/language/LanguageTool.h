#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

// Puts the text of LanguageKey into its object's text element when it starts and again after every
// "Language" event on EventCenter, until it is destroyed.
class LanguageTool : public engine::Component {
 public:
  std::string LanguageKey;
  engine::Ref<engine::Text> text;

  void OnLanguage();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};
