#pragma once

namespace Drelmo::Sorvik::QXSDK {

// Registers the component types of the slot, scratch card, turntable, sign-in, settlement and rate pages.
void InstallPlaySceneViews();

}  // namespace Drelmo::Sorvik::QXSDK
