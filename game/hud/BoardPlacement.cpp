/*
 * Moves and scales a board between two places depending on whether a banner object is visible. The
 * template loader fills in the paths and the second place, Awake then records the board's own
 * place and finds the objects, and LateUpdate polls the banner and calls Place when its visibility
 * changes.
 */
#include "game/hud/BoardPlacement.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Template.h"

using engine::GameObject;

void BoardPlacement::Register() {
  engine::Template::RegisterComponent("BoardPlacement", [](GameObject& o, const nlohmann::json& f) -> engine::Component* {
    // Two entries on one object share a component, and a field that is missing or of the wrong
    // type keeps its earlier value.
    auto* c = o.GetOrAddComponent<BoardPlacement>();
    auto text = [&f](const char* key, std::string& out) {
      if (auto it = f.find(key); it != f.end() && it->is_string()) out = it->get<std::string>();
    };
    text("banner", c->bannerPath_);
    text("label", c->labelPath_);
    if (auto it = f.find("bannerPos"); it != f.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                       (*it)[1].is_number())
      c->bannerPos_ = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (auto it = f.find("bannerScale"); it != f.end() && it->is_number() && it->get<float>() > 0)
      c->bannerScale_ = it->get<float>();
    return c;
  });
}

void BoardPlacement::Awake() {
  // Read before the first Place, which overwrites both values.
  ownPos_ = transform().anchoredPosition();
  ownScale_ = transform().localScale();
  GameObject* parent = gameObject()->parent();
  banner_ = parent && !bannerPath_.empty() ? parent->Find(bannerPath_) : nullptr;
  label_ = labelPath_.empty() ? nullptr : gameObject()->Find(labelPath_);
  if (!banner_) engine::log::Warning("BoardPlacement: no banner at " + bannerPath_ + "; the board keeps its place");
}

void BoardPlacement::LateUpdate() {
  GameObject* banner = banner_.get();
  // A missing or destroyed banner counts as hidden.
  bool shown = banner && banner->activeInHierarchy();
  if (shown != besideBanner_) Place(shown);
}

void BoardPlacement::Place(bool besideBanner) {
  GameObject* label = label_.get();
  // The label is below the board and moves with it, so its world position is read before the
  // change and written back after.
  engine::Vec3 labelAt = label ? label->transform().position() : engine::Vec3{};
  besideBanner_ = besideBanner;
  transform().SetAnchoredPosition(besideBanner ? bannerPos_ : ownPos_);
  transform().SetLocalScale(besideBanner ? engine::Vec3{bannerScale_, bannerScale_, 1} : ownScale_);
  if (label) label->transform().SetPosition(labelAt);
}
