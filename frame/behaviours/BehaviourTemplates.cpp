/*
 * Binds template type names to functions that build the frame's components from JSON.
 * RegisterFrameBehaviourTemplates passes each type and a small setter to Register, which stores a
 * builder with the engine; when a template is built, the builder adds the component and lets the
 * setter copy the JSON fields onto it. The setters read scalars through Field and sprite lists
 * through Sprites, so a missing or wrongly typed scalar falls back to a default instead of
 * failing.
 */
#include "frame/behaviours/BehaviourTemplates.h"

#include <string>

#include "frame/behaviours/AnimationPlayer.h"
#include "frame/behaviours/Expansion1.h"
#include "frame/behaviours/Followers.h"
#include "frame/behaviours/SpriteAnimation.h"
#include "frame/language/LanguageComponent.h"
#include "frame/language/LanguageText.h"
#include "frame/language/LanguageTool.h"
#include "frame/language/LocationController.h"
#include "frame/tweens/TweenUI.h"
#include "platform/scene/Template.h"
#include "platform/ui/Sprite.h"

namespace {

using json = nlohmann::json;

// The JSON type is tested before the conversion, so a mismatch, null included, gives the fallback
// rather than an exception. A flag written as 1 instead of true therefore reads as the fallback.
template <class T>
T Field(const json& f, const char* name, T fallback) {
  auto it = f.find(name);
  if (it == f.end()) return fallback;
  if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->get<std::string>() : fallback;
  } else if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->get<bool>() : fallback;
  } else {
    // Integers and decimals both pass is_number and are converted to T, so 2.7 read as an int
    // becomes 2.
    return it->is_number() ? it->get<T>() : fallback;
  }
}

// Keeps the array's order and drops entries that are not strings, so later frames move up: ["a",
// 3, "b"] gives two sprites. A missing key or a non-array gives an empty list.
std::vector<engine::SpritePtr> Sprites(const json& f, const char* name) {
  std::vector<engine::SpritePtr> out;
  auto it = f.find(name);
  if (it == f.end() || !it->is_array()) return out;
  for (const auto& s : *it)
    if (s.is_string()) out.push_back(engine::Sprites::Load(s.get<std::string>()));
  return out;
}

template <class T, class Apply>
void Register(const char* type, Apply apply) {
  // The setter is captured by value because the stored builder outlives this call.
  engine::Template::RegisterComponent(type, [apply](engine::GameObject& o, const json& f) -> engine::Component* {
    T* c = o.AddComponent<T>();
    apply(*c, f);
    return c;
  });
}

}  // namespace

void RegisterFrameBehaviourTemplates() {
  Register<LanguageText>("LanguageText", [](LanguageText& c, const json& f) {
    c.LanguageKey = Field<std::string>(f, "LanguageKey", "");
  });
  Register<LanguageTool>("LanguageTool", [](LanguageTool& c, const json& f) {
    c.LanguageKey = Field<std::string>(f, "LanguageKey", "");
  });
  Register<LocationController>("LocationController", [](LocationController& c, const json& f) {
    c.id = Field<std::string>(f, "id", "");
  });
  // "text" names a descendant of the carrying object (its own object when absent).
  Register<LanguageComponent>("LanguageComponent", [](LanguageComponent& c, const json& f) {
    c.key = Field<std::string>(f, "key", "");
    std::string path = Field<std::string>(f, "text", "");
    // Init comes last, once key has been set.
    c.Init(path.empty() ? c.gameObject() : c.gameObject()->Find(path));
  });
  Register<TweenUI>("TweenUI", [](TweenUI& c, const json& f) {
    // The cast has no range check, so the template must hold a number that Tweenkind defines.
    c.tweenKind = static_cast<Tweenkind>(Field<int>(f, "tweenKind", 0));
    // Without the key the component keeps the curve it was built with.
    if (auto it = f.find("curveTest"); it != f.end()) c.curveTest = engine::AnimationCurve::FromJson(*it);
    c.PlayAwake = Field<bool>(f, "PlayAwake", false);
    // Unlike find, value throws when f is not a JSON object.
    c.StartPoint = engine::JsonVec3(f.value("StartPoint", json()), {});
    c.EndPoint = engine::JsonVec3(f.value("EndPoint", json()), {});
    c.TimeClamp = Field<float>(f, "TimeClamp", 1);
  });
  Register<Expansion1>("Expansion1", [](Expansion1& c, const json& f) {
    c.value1 = engine::JsonVec3(f.value("value1", json()), c.value1);
    c.value2 = engine::JsonVec3(f.value("value2", json()), c.value2);
    c.value3 = engine::JsonVec3(f.value("value3", json()), c.value3);
    // The component's current value is the fallback, so without the key duration1 stays at the 0.2
    // set in its class.
    c.duration1 = Field<float>(f, "duration1", c.duration1);
    c.duration2 = Field<float>(f, "duration2", c.duration2);
    c.duration3 = Field<float>(f, "duration3", c.duration3);
    c.interval = Field<float>(f, "interval", c.interval);
  });
  Register<KeepAngle>("KeepAngle", [](KeepAngle&, const json&) {});
  Register<UISpriteAnimation>("UISpriteAnimation", [](UISpriteAnimation& c, const json& f) {
    c.SpriteFrames = Sprites(f, "SpriteFrames");
    c.FPS = Field<float>(f, "FPS", 5);
    c.AutoPlay = Field<bool>(f, "AutoPlay", false);
    c.Loop = Field<bool>(f, "Loop", false);
    c.needNativeSize = Field<bool>(f, "needNativeSize", false);
  });
  Register<AnimationPlayer>("AnimationPlayer", [](AnimationPlayer& c, const json& f) {
    // 0 plays once and 1 loops; a missing key means once.
    c.condition = static_cast<AnimationPlayer::State1>(Field<int>(f, "condition", 0));
    c.Play_Awake = Field<bool>(f, "Play_Awake", false);
    c.frame_number = Field<float>(f, "frame_number", 30);
    c.sprit_arr = Sprites(f, "sprit_arr");
    c.isInitialSize = Field<bool>(f, "isInitialSize", false);
  });
}
