#pragma once

namespace Drelmo::Sorvik::QXSDK {

// Registers the reward scenes' view component types with the templates.
void InstallSceneViews();

}  // namespace Drelmo::Sorvik::QXSDK
