/*
 * Registers the components of the play scenes by name, so that templates can create them. Some are
 * registered by type alone; the others get a function that adds the component and then copies
 * template fields into it. The field helpers write only when a value is there and of the right
 * type, so a template needs to name just the fields that differ from the component's defaults.
 */
#include "reward_sdk/scenes/PlaySceneViews.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Template.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/scenes/QXRateView.h"
#include "reward_sdk/scenes/SceneViews.h"
#include "reward_sdk/scenes/scratch/CardItem.h"
#include "reward_sdk/scenes/scratch/CardLayout.h"
#include "reward_sdk/scenes/scratch/EraseHandler.h"
#include "reward_sdk/scenes/scratch/EraseMask.h"
#include "reward_sdk/scenes/scratch/QXScratcherView.h"
#include "reward_sdk/scenes/scratch/ScratcherCard.h"
#include "reward_sdk/scenes/settle/QXSettlementView.h"
#include "reward_sdk/scenes/settle/QXSignInView.h"
#include "reward_sdk/scenes/slot/MachineItem.h"
#include "reward_sdk/scenes/slot/QXSlotView.h"
#include "reward_sdk/scenes/slot/ScrollMachine.h"
#include "reward_sdk/scenes/turntable/QXTurntableItem.h"
#include "reward_sdk/scenes/turntable/QXTurntablePointer.h"
#include "reward_sdk/scenes/turntable/QXTurntableView.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::GameObject;
using nlohmann::json;

template <class T>
void Number(const json& f, const char* key, T& out) {
  // The target keeps its value when the key is missing or not a number. Whole and fractional
  // numbers both pass, and the value is converted to the target's type, so 2.7 read into an int
  // becomes 2.
  if (auto it = f.find(key); it != f.end() && it->is_number()) out = it->get<T>();
}

void Text(const json& f, const char* key, std::string& out) {
  if (auto it = f.find(key); it != f.end() && it->is_string()) out = it->get<std::string>();
}

// An array of art paths; entries that are not texts are skipped (logged).
std::vector<std::string> Paths(const json& f, const char* key) {
  std::vector<std::string> out;
  auto it = f.find(key);
  // A missing key and a value that is not an array both give an empty list, without a log line.
  if (it == f.end() || !it->is_array()) return out;
  for (const json& e : *it) {
    if (e.is_string())
      out.push_back(e.get<std::string>());
    else
      engine::log::Error(std::string("template field ") + key + ": an entry is not a path");
  }
  return out;
}

std::vector<engine::SpritePtr> SpriteList(const json& f, const char* key) {
  std::vector<engine::SpritePtr> out;
  // Keeps the order of the valid paths. A skipped entry leaves no gap, so in ["a", 5, "b"] the
  // sprite of "b" is at index 1, not 2.
  for (const std::string& p : Paths(f, key)) out.push_back(engine::Sprites::Load(p));
  return out;
}

}  // namespace

void InstallPlaySceneViews() {
  // Later calls return at once, so each name is registered a single time.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterSceneComponent<QXSlotView>("QXSlotView");
  RegisterSceneComponent<MachineItem>("MachineItem");
  engine::Template::RegisterComponent("ScrollMachine", [](GameObject& o, const json& f) -> engine::Component* {
    // The component is added first, so its own defaults are in place before the fields below
    // replace some of them.
    auto* m = o.AddComponent<ScrollMachine>();
    Text(f, "matchineItem", m->matchineItem);
    m->randomSprites = SpriteList(f, "randomSprites");
    // The present size is passed along as the fallback.
    if (auto it = f.find("itemSize"); it != f.end()) m->itemSize = engine::JsonVec2(*it, m->itemSize);
    Number(f, "interval", m->interval);
    Number(f, "turns", m->turns);
    Number(f, "scrollTime", m->scrollTime);
    if (auto it = f.find("curve"); it != f.end()) {
      m->curve = engine::AnimationCurve::FromJson(*it);
      // The flag follows the parsed curve, not the key: a "curve" field that yields an empty curve
      // leaves hasCurve false.
      m->hasCurve = !m->curve.empty();
    }
    return m;
  });
  RegisterSceneComponent<QXScratcherView>("QXScratcherView");
  engine::Template::RegisterComponent("ScratcherCard", [](GameObject& o, const json& f) -> engine::Component* {
    auto* c = o.AddComponent<ScratcherCard>();
    // The covers are kept as paths and not loaded here, unlike the sprite lists of ScrollMachine
    // and CardLayout, which are loaded while the template is being built.
    c->coverArt = Paths(f, "cards");
    return c;
  });
  engine::Template::RegisterComponent("CardLayout", [](GameObject& o, const json& f) -> engine::Component* {
    auto* c = o.AddComponent<CardLayout>();
    c->randomImages = SpriteList(f, "randomImages");
    return c;
  });
  RegisterSceneComponent<CardItem>("CardItem");
  engine::Template::RegisterComponent("EraseMask", [](GameObject& o, const json& f) -> engine::Component* {
    auto* m = o.AddComponent<EraseMask>();
    // Both values are optional and independent: a template may set the brush size and keep the
    // default rate.
    Number(f, "brushSize", m->brushSize);
    Number(f, "rate", m->rate);
    return m;
  });
  engine::Template::RegisterComponent("EraseHandler", [](GameObject& o, const json& f) -> engine::Component* {
    auto* h = o.AddComponent<EraseHandler>();
    Number(f, "brushRadius", h->brushRadius);
    Number(f, "drawOffset", h->drawOffset);
    Number(f, "finishPercent", h->finishPercent);
    return h;
  });
  RegisterSceneComponent<QXTurntableItem>("QXTurntableItem");
  RegisterSceneComponent<QXTurntablePointer>("QXTurntablePointer");
  engine::Template::RegisterComponent("QXTurntableView", [](GameObject& o, const json& f) -> engine::Component* {
    auto* v = o.AddComponent<QXTurntableView>();
    // A value that is not a string is ignored, and itemOri keeps its default.
    Text(f, "itemOri", v->itemOri);
    return v;
  });
  RegisterSceneComponent<QXSignInView>("QXSignInView");
  RegisterSceneComponent<QXSettlementView>("QXSettlementView");
  RegisterSceneComponent<QXRateView>("QXRateView");
}

}  // namespace Drelmo::Sorvik::QXSDK
