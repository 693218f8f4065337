/*
 * Makes two independent layout adjustments at start, each behind its own flag.
 */
#include "frame/screen/IsPad.h"

#include "frame/windows/UIComponent.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

bool IsPad::_IsPad() { return UIComponent::IsPad(); }

void IsPad::Start() {
  if (isPad)
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = _IsPad() ? 1.f : 0.f;
  if (isLiuHai && HasNotch())
    if (engine::GameObject* root = gameObject()->FindChild("Root")) root->transform().SetOffsetMax({0, -60});
}

bool IsPad::HasNotch() {
  engine::Rect safe = engine::Device::safeArea();
  // The cast drops fractions, so a gap under one pixel is no notch; 2400 - (0 + 2300) = 100 is
  // one.
  return static_cast<int>(static_cast<float>(engine::Device::screenHeight()) - (safe.y + safe.height)) != 0;
}
