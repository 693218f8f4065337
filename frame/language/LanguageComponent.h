#pragma once
#include <any>
#include <string>

#include "frame/component/IComponent.h"
#include "platform/ui/Graphic.h"

// Puts the table localiser's text of `key` into the text element of `text`, on creation and after every
// "OnLanguageChange" on EventDispatcher.
class LanguageComponent : public IComponent {
 public:
  std::string key;
  engine::Ref<engine::GameObject> text;

  void Init(engine::GameObject* textObject) { text = textObject; }
  void Agree();
  void FindTxt();
  void OnLanguageChange(const std::any& payload);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Text> txt;
};
