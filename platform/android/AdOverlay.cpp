/*
 * Builds the overlay from a template and counts it down every frame until it destroys its own
 * object. The countdown text is rewritten only when the whole second changes.
 */
#include "platform/android/AdOverlay.h"

#include <cmath>

#include "platform/scene/Clock.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphic.h"

namespace engine::android {

GameObject* AdOverlay::Show(const std::string& title, double seconds) {
  GameObject* root = Template::Instantiate("android/AdOverlay");
  if (!root) return nullptr;
  if (GameObject* t = root->Find("Title"))
    if (auto* text = t->GetComponent<Text>()) text->SetText(title);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->remaining_ = seconds;
  // Run once at once, so the countdown has its number before the first regular frame.
  overlay->Update();
  return root;
}

void AdOverlay::Update() {
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0) {
    gameObject()->Destroy();
    return;
  }
  // Rounded up, so 2.1 seconds left reads 3 and the last second reads 1. Zero is never shown,
  // because the check above ends the overlay first.
  int secs = static_cast<int>(std::ceil(remaining_));
  if (secs == shown_) return;
  shown_ = secs;
  if (GameObject* c = gameObject()->Find("Countdown"))
    if (auto* text = c->GetComponent<Text>()) text->SetText(std::to_string(secs));
}

}  // namespace engine::android
