/*
 * Turns a run of quick button taps into a stored flag and an opened log view, with the tap counter
 * deciding when the run is complete.
 */
#include "devtools/LogOpenGesture.h"

#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/host/SDKGaming.h"

namespace sdk = Drelmo::Sorvik::QXSDK;

bool LogOpenGesture::OnTap(double now) {
  // The completing tap restarts the count, so opening again takes eight more.
  if (!taps.Tap(now, kTaps)) return false;
  engine::KeyValueStore::SetInt("yr_log_open", 1);
  sdk::SDKGaming::Ensure().ShowLogView();
  return true;
}

void LogOpenGesture::Awake() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<LogOpenGesture> self(this);
  button->onClick.AddListener([self] {
    if (LogOpenGesture* g = self.get()) g->OnTap(engine::Time::unscaledTime());
  });
}
