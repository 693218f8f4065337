#pragma once
#include <functional>
#include <string>

#include "frame/component/IComponent.h"
#include "frame/windows/UIType.h"

class UI;
using VIewComponentDelegate = std::function<void(UI*)>;

// Base of every game window. The window's object carries a canvas and a canvas scaler.
class UI : public IComponent {
 public:
  int sortingOrder = 0;
  VIewComponentDelegate AddDelegate;
  VIewComponentDelegate RemoveDelegate;
  ::_UIType _UIType = ::_UIType::Root;

  void Dispose() override;
  std::string Name() const { return UIType::Name(_UIType); }
  // Closes this window through the window manager.
  void Remove();

 protected:
  // Tells the window manager when the window is destroyed without Remove. Windows that override it call it.
  void OnDestroy() override;
};

// The shared modal mask: a window without behaviour of its own.
class UIMask : public UI {};

// One entry of the open-window list.
struct UIView {
  std::string name;
  engine::Ref<UI> uI;
  UIView(std::string n, UI* ui) : name(std::move(n)), uI(ui) {}
};
