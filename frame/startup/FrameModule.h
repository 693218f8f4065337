#pragma once

// Registers the frame's template component types ("Init", "UIComponent", "UI", "UIMask", "CountDownComponent",
// "ButtonCustom", relays) so that scenes and windows are data. Idempotent.
void InstallFrame();
