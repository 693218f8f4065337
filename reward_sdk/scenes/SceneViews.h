#pragma once

namespace Drelmo::Sorvik::QXSDK {

// Registers the view component types of the reward scenes and of the new wheel with the templates.
void InstallSceneViews();

}  // namespace Drelmo::Sorvik::QXSDK
