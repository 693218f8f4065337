/*
 * Connects component names used in template data to factories that build them. Each factory adds
 * its component to the given object, copies the JSON fields it knows into it and returns it.
 * Fields that are absent fall back to the defaults given here or to the component's own.
 * InstallFrame has to run before a template that uses these names is instantiated.
 */
#include "frame/startup/FrameModule.h"

#include <nlohmann/json.hpp>

#include "frame/behaviours/BehaviourTemplates.h"
#include "frame/behaviours/KeyInput.h"
#include "frame/delay/CountDownComponent.h"
#include "frame/input/EventTriggers.h"
#include "frame/startup/Init.h"
#include "frame/windows/HierarchyTool.h"
#include "frame/windows/UIComponent.h"
#include "frame/windows/UITipsComponent.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

using engine::GameObject;
using engine::Template;
using nlohmann::json;

namespace {

// For components that take nothing from the template data: the JSON argument is ignored and the
// component keeps its own defaults.
template <class T>
void Simple(const char* type) {
  Template::RegisterComponent(type, [](GameObject& o, const json&) -> engine::Component* {
    return o.AddComponent<T>();
  });
}

}  // namespace

void InstallFrame() {
  static bool done = false;
  // Without this guard a second call would add another key listener, and each key would reach
  // KeyInput twice.
  if (done) return;
  done = true;
  engine::EventSystem::Current().onKey.AddListener([](int key) { KeyInput::Press(key); });
  RegisterFrameBehaviourTemplates();
  Simple<Init>("Init");
  Simple<UIComponent>("UIComponent");
  Simple<CountDownComponent>("CountDownComponent");
  Simple<PointItemEventTrigger>("PointItemEventTrigger");
  Simple<ScrollViewItemEventTrigger>("ScrollViewItemEventTrigger");
  Simple<DragUpItemEventTrigger>("DragUpItemEventTrigger");
  Simple<UITipsComponent>("UITipsComponent");
  Template::RegisterComponent("HierarchyTool", [](GameObject& o, const json& f) -> engine::Component* {
    auto* h = o.AddComponent<HierarchyTool>();
    // value() supplies the default for a missing key only; a key holding the wrong kind of data,
    // such as text for a number, throws.
    h->hierarchy = f.value("hierarchy", 0);
    // Any text other than exactly "ParticleSystem" selects UI.
    h->hierarchyType = f.value("hierarchyType", std::string("UI")) == "ParticleSystem"
                           ? HierarchyTool::HierarchyType::ParticleSystem
                           : HierarchyTool::HierarchyType::UI;
    return h;
  });
  Template::RegisterComponent("UIHierarchyUtils", [](GameObject& o, const json& f) -> engine::Component* {
    auto* h = o.AddComponent<UIHierarchyUtils>();
    h->hierarchy = f.value("hierarchy", 0);
    h->isFor = f.value("isFor", false);
    // The search starts at the parent, so a canvas on this object itself is not taken as its own
    // parent. Without a parent or a canvas above, the field keeps its default.
    if (GameObject* p = o.parent())
      if (auto* c = p->GetComponentInParent<engine::Canvas>(true)) h->parent = c;
    return h;
  });
  Template::RegisterComponent("UI", [](GameObject& o, const json& f) -> engine::Component* {
    auto* ui = o.AddComponent<UI>();
    ui->_UIType = UIType::Parse(f.value("uiType", std::string("Root")));
    return ui;
  });
  Template::RegisterComponent("UIMask", [](GameObject& o, const json&) -> engine::Component* {
    auto* ui = o.AddComponent<UIMask>();
    // The type is fixed here; a "uiType" in the data has no effect on a mask.
    ui->_UIType = _UIType::UIMask;
    return ui;
  });
  Template::RegisterComponent("ButtonCustom", [](GameObject& o, const json& f) -> engine::Component* {
    auto* b = o.AddComponent<ButtonCustom>();
    b->isOpenClickScale = f.value("isOpenClickScale", false);
    // A missing key passes null JSON, with the component's current scale as the fallback.
    b->pressScale = engine::JsonVec3(f.value("pressScale", json()), b->pressScale);
    b->scaleDuration = f.value("scaleDuration", b->scaleDuration);
    return b;
  });
}
