/*
 * Opens, stacks and closes windows around one list of names and window references, with a shared
 * mask placed one order below the top window. Open instantiates a template and passes it to
 * AddWindow, which lists it, picks its order and moves the mask. Remove and WindowDestroyed both
 * drop the list entry first and then finish in Closed, which counts and ranks what remains. Only
 * active windows count when orders are worked out.
 */
#include "frame/windows/UIComponent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

using engine::Canvas;
using engine::CanvasScaler;
using engine::GameObject;

void UIComponent::Awake() {
  Publish(this);
  global_ = engine::World::Current().Find("Global", true);
  // A camera already given through SetCamera is kept. The lookup has to come before Mask, which
  // hands the camera to the mask's canvas.
  if (!camera_ && global_) camera_ = global_->FindChild("UICamera");
  Mask();
}

void UIComponent::Mask() {
  if (mask_) return;
  GameObject* copy = engine::Template::Instantiate("UI/UIMask", nullptr);
  if (!copy) {
    engine::log::Error("UIComponent: the mask template UI/UIMask is missing");
    return;
  }
  mask_ = copy;
  if (auto* c = copy->GetComponent<Canvas>()) {
    c->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(camera_.get());
  }
  if (auto* ui = copy->GetComponent<UIMask>()) ui->SetParent(gameObject());
  copy->SetActive(false);
}

Canvas* UIComponent::maskCanvas() const { return mask_ ? mask_->GetComponent<Canvas>() : nullptr; }

void UIComponent::SetMaskOrder(int order) {
  if (auto* c = maskCanvas()) c->SetSortingOrder(order);
}

namespace {
// Game windows stay below the SDK views' sorting bands (10 and up, with room for what a guide raises by 10).
constexpr int kHighestOrder = -1000;
}  // namespace

void UIComponent::Restack() {
  std::vector<UI*> open;
  for (auto& v : uIViews_)
    if (v.uI && v.uI->gameObject()->activeSelf()) open.push_back(v.uI.get());
  std::stable_sort(open.begin(), open.end(), [](UI* a, UI* b) { return a->sortingOrder < b->sortingOrder; });
  for (size_t i = 0; i < open.size(); ++i) {
    // With the default spacing of 1000, three open windows get -9000, -8000 and -7000.
    open[i]->sortingOrder = hierarchicalCardinality * static_cast<int>(i + 1) - 10000;
    if (auto* c = open[i]->gameObject()->GetComponent<Canvas>()) c->SetSortingOrder(open[i]->sortingOrder);
  }
}

const UIView* UIComponent::GetView(const std::string& name) const {
  for (auto& v : uIViews_)
    if (v.name == name && v.uI) return &v;
  return nullptr;
}

UI* UIComponent::Get(const std::string& name) const {
  const UIView* v = GetView(name);
  return v ? v->uI.get() : nullptr;
}

int UIComponent::Hierarchy() const {
  int n = 0;
  for (auto& v : uIViews_)
    if (v.uI && v.uI->gameObject()->activeSelf()) ++n;
  return n;
}

UI* UIComponent::Open(_UIType kind) {
  std::string name = UIType::Name(kind);
  // An open kind gives null, not the open window; Get returns that one.
  if (ContainsView(name)) return nullptr;
  GameObject* copy = engine::Template::Instantiate("UI/" + name, nullptr);
  if (!copy) {
    engine::log::Error("UIComponent: no window template UI/" + name);
    return nullptr;
  }
  UI* ui = copy->GetComponent<UI>();
  if (!ui) {
    engine::log::Error("UIComponent: template UI/" + name + " has no window component");
    // The copy is in no list yet, so nothing else here would destroy it.
    copy->Destroy();
    return nullptr;
  }
  return AddWindow(ui);
}

UI* UIComponent::AddWindow(UI* ui) {
  if (!ui) return nullptr;
  GameObject* obj = ui->gameObject();
  Canvas* canvas = obj->GetComponent<Canvas>();
  if (canvas) canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  if (auto* scaler = obj->GetComponent<CanvasScaler>()) {
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    scaler->matchWidthOrHeight = IsPad() ? 1.f : 0.f;
  }
  std::string name = ui->Name();
  // Highest order among the other open windows, so the new one never shares an order with one of them.
  int top = INT32_MIN;
  for (auto& v : uIViews_)
    if (v.uI && v.uI.get() != ui && v.uI->gameObject()->activeSelf()) top = std::max(top, v.uI->sortingOrder);
  if (const UIView* listed = GetView(name)) {
    listed->uI->gameObject()->SetActive(true);
  } else {
    uIViews_.emplace_back(name, ui);
    if (canvas) canvas->SetWorldCamera(camera_.get());
    ui->SetParent(gameObject());
  }
  // The new window is already listed, so the count includes it: the first one opened gets 1000 * 1
  // - 10000 = -9000.
  hierarchy = Hierarchy();
  int order = hierarchicalCardinality * hierarchy - 10000;
  // With windows at -9000, -8000 and -7000, closing the middle one and opening another gives a
  // count of 3 and order -7000, which is taken, so the new window moves to -6000.
  if (top != INT32_MIN && order <= top) order = top + hierarchicalCardinality;
  // The second test holds only when the order was raised above its count-based value; without a
  // raise, restacking could not lower it.
  if (order > kHighestOrder && order > hierarchicalCardinality * hierarchy - 10000) {
    // Orders climbed with windows opened over closed middle ones: the open windows below take the count-based
    // orders again, keeping their stacking, and this one goes on top of them.
    ui->sortingOrder = INT32_MAX;
    // The maximum value sorts this window last; Restack then overwrites it with the highest
    // count-based order, which is read back below.
    Restack();
    order = ui->sortingOrder;
  }
  if (name != UIType::UIGuide) {
    SetMaskOrder(order - 1);
    if (mask_) mask_->SetActive(true);
  } else if (mask_) {
    // The guide only hides the mask; the mask's order stays where the previous window left it.
    mask_->SetActive(false);
  }
  if (canvas) canvas->SetSortingOrder(order);
  ui->sortingOrder = order;
  // Runs last, so the callback sees a listed window with its final order and the mask already
  // placed.
  if (ui->AddDelegate) ui->AddDelegate(ui);
  return ui;
}

void UIComponent::Remove(const std::string& name) {
  auto it = std::find_if(uIViews_.begin(), uIViews_.end(), [&](const UIView& v) { return v.name == name && v.uI; });
  if (it == uIViews_.end()) return;
  UI* ui = it->uI.get();
  // Erased before Dispose, so the destroy hook finds no entry for this window and Closed does not
  // run a second time.
  uIViews_.erase(it);
  ui->Dispose();
  Closed(*ui);
}

void UIComponent::WindowDestroyed(UI& ui) {
  // A listed window destroyed without Remove: its entry reads absent now; it closes like any other.
  auto it = std::find_if(uIViews_.begin(), uIViews_.end(), [&](const UIView& v) { return v.name == ui.Name() && !v.uI; });
  if (it == uIViews_.end()) return;
  uIViews_.erase(it);
  Closed(ui);
}

void UIComponent::Closed(UI& ui) {
  // The copy keeps the callable alive even if the callback replaces or clears the window's own
  // delegate.
  VIewComponentDelegate onRemoved = ui.RemoveDelegate;
  int n = Hierarchy();
  // The closed window has already left the list, so 1 means a single window remains, and it is
  // shown without the mask.
  if (n == 1) {
    if (mask_) mask_->SetActive(false);
  } else if (n == 0) {
    // Lies below -9001, the mask order under a first window at the default spacing. The mask's
    // active state is left as it is.
    SetMaskOrder(-10001);
  } else {
    // The mask goes under the window now on top; it shows unless that window is the guide overlay.
    const UIView* topView = nullptr;
    for (auto& v : uIViews_)
      if (v.uI && v.uI->gameObject()->activeSelf() && (!topView || v.uI->sortingOrder > topView->uI->sortingOrder))
        topView = &v;
    SetMaskOrder(topView->uI->sortingOrder - 1);
    if (mask_) mask_->SetActive(topView->name != UIType::UIGuide);
  }
  if (onRemoved) onRemoved(&ui);
}

void UIComponent::RemoveExceptMainAllView() {
  // Goes backwards because Remove erases entries while the loop runs. Entry 0 is left alone
  // whatever its name.
  for (int i = static_cast<int>(uIViews_.size()) - 1; i >= 1; --i) {
    // A RemoveDelegate may close further windows, which can leave the list shorter than i.
    if (i >= static_cast<int>(uIViews_.size())) continue;
    std::string name = uIViews_[static_cast<size_t>(i)].name;
    if (name != UIType::UIMain) Remove(name);
  }
}

void UIComponent::CloseMask() { SetMaskOrder(-10001); }

bool UIComponent::IsPad() {
  using engine::Device;
  switch (Device::platform()) {
    case engine::PlatformKind::Android: {
      double w = Device::screenWidth(), h = Device::screenHeight();
      // The screen diagonal in inches: 1536 x 2048 pixels at 320 dpi is 2560 / 320 = 8, a pad,
      // while 1080 x 1920 at 480 dpi is about 4.6.
      double inches = std::sqrt(w * w + h * h) / static_cast<double>(Device::dpi());  // dpi 0 gives +inf
      return inches >= 7.0;
    }
    case engine::PlatformKind::IPhonePlayer: {
      std::string m = Device::deviceModel();
      std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return std::tolower(c); });
      size_t b = m.find_first_not_of(" \t\r\n");
      // Three letters are enough to tell the models apart: "ipad" matches, and "iphone" differs at
      // the third.
      return b != std::string::npos && m.compare(b, 3, "ipa") == 0;
    }
    default:
      return false;
  }
}
