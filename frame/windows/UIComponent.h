#pragma once
#include <string>
#include <vector>

#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"
#include "frame/windows/UI.h"
#include "platform/log/Log.h"
#include "platform/scene/Template.h"

namespace engine {
class Canvas;
}

// The game's window manager: opens windows from the templates "UI/" + name, keeps the open list (one entry
// per name; the list owns the windows), stacks them by canvas sorting order 1000 apart and keeps one shared
// modal mask directly under the newest window.
//
// A window opened after a middle one closed is placed above every open window (never at an order another
// open window holds), and when the window on top closes the mask moves under the new top window and shows
// again unless that window is the guide overlay. Orders never climb into the SDK views' sorting bands: a window
// that would be placed above -1000 over a gap re-stacks the open windows first.
class UIComponent : public IComponent, public PublishedInstance<UIComponent> {
 public:
  static UIComponent* instance() { return Instance(); }

  engine::GameObject* Global() const { return global_.get(); }
  engine::GameObject* Camera() const { return camera_.get(); }
  void SetCamera(engine::GameObject* camera) { camera_ = camera; }
  engine::GameObject* mask() const { return mask_.get(); }
  engine::Canvas* maskCanvas() const;
  int hierarchicalCardinality = 1000;
  int hierarchy = 0;
  const std::vector<UIView>& uIViews() const { return uIViews_; }

  template <class T>
  T* Add(_UIType kind);
  template <class T>
  T* Add(UI* ui) {
    return dynamic_cast<T*>(AddWindow(ui));
  }
  UI* AddWindow(UI* ui);
  // Loads and opens the window of `kind` (ignored when one is open); the window found on the new copy.
  UI* Open(_UIType kind);

  void Remove(_UIType kind) { Remove(UIType::Name(kind)); }
  void Remove(const std::string& name);
  void RemoveExceptMainAllView();

  bool HaveUI(_UIType kind) const { return HaveUI(UIType::Name(kind)); }
  bool HaveUI(const std::string& name) const { return ContainsView(name); }
  bool ContainsView(const std::string& name) const { return GetView(name) != nullptr; }
  UI* Get(const std::string& name) const;
  const UIView* GetView(const std::string& name) const;
  int Hierarchy() const;
  void CloseMask();
  // A listed window whose object was destroyed directly (not through Remove) closes like a removed one: the
  // mask moves under the new top window and its RemoveDelegate runs. Called from the window's destroy hook.
  void WindowDestroyed(UI& ui);

  static bool IsPad();

 protected:
  void Awake() override;

 private:
  void Mask();
  // The mask and the remove callback after a window left the list.
  void Closed(UI& ui);
  // Gives the open windows the count-based orders again, in their present stacking.
  void Restack();
  void SetMaskOrder(int order);

  engine::Ref<engine::GameObject> global_;
  engine::Ref<engine::GameObject> camera_;
  engine::Ref<engine::GameObject> mask_;
  std::vector<UIView> uIViews_;
};

template <class T>
T* UIComponent::Add(_UIType kind) {
  return dynamic_cast<T*>(Open(kind));
}
