/*
 * Routes closing through the window manager, which Remove calls by kind and OnDestroy informs of a
 * window's end.
 */
#include "frame/windows/UI.h"

#include "frame/windows/UIComponent.h"

void UI::Dispose() {
  if (gameObject() && gameObject()->IsAlive()) gameObject()->Destroy();
}

void UI::Remove() {
  if (auto* manager = UIComponent::Instance()) manager->Remove(_UIType);
}

void UI::OnDestroy() {
  if (auto* manager = UIComponent::Instance()) manager->WindowDestroyed(*this);
}
