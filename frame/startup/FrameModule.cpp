#include "frame/startup/FrameModule.h"

#include <nlohmann/json.hpp>

#include "frame/delay/CountDownComponent.h"
#include "frame/input/EventTriggers.h"
#include "frame/startup/Init.h"
#include "frame/windows/UIComponent.h"
#include "platform/scene/Template.h"

using engine::GameObject;
using engine::Template;
using nlohmann::json;

namespace {

template <class T>
void Simple(const char* type) {
  Template::RegisterComponent(type, [](GameObject& o, const json&) -> engine::Component* {
    return o.AddComponent<T>();
  });
}

}  // namespace

void InstallFrame() {
  static bool done = false;
  if (done) return;
  done = true;
  Simple<Init>("Init");
  Simple<UIComponent>("UIComponent");
  Simple<CountDownComponent>("CountDownComponent");
  Simple<PointItemEventTrigger>("PointItemEventTrigger");
  Simple<ScrollViewItemEventTrigger>("ScrollViewItemEventTrigger");
  Simple<DragUpItemEventTrigger>("DragUpItemEventTrigger");
  Template::RegisterComponent("UI", [](GameObject& o, const json& f) -> engine::Component* {
    auto* ui = o.AddComponent<UI>();
    ui->_UIType = UIType::Parse(f.value("uiType", std::string("Root")));
    return ui;
  });
  Template::RegisterComponent("UIMask", [](GameObject& o, const json&) -> engine::Component* {
    auto* ui = o.AddComponent<UIMask>();
    ui->_UIType = _UIType::UIMask;
    return ui;
  });
  Template::RegisterComponent("ButtonCustom", [](GameObject& o, const json& f) -> engine::Component* {
    auto* b = o.AddComponent<ButtonCustom>();
    b->isOpenClickScale = f.value("isOpenClickScale", false);
    b->pressScale = engine::JsonVec3(f.value("pressScale", json()), b->pressScale);
    b->scaleDuration = f.value("scaleDuration", b->scaleDuration);
    return b;
  });
}
