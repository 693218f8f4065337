#pragma once
#include <string>

namespace Drelmo::Sorvik::QXSDK {

// Keys of the SDK's scene views; the names travel as text.
enum class SceneType {
  None = 0, FloatBox = 1, BubbleBox = 2, PopupBox = 3, OfflineBox = 4, SignIn = 5, Slot = 6, Turntable = 7,
  ScratchCard = 8, Loading = 9, Toast = 10, Settlement = 11, Balance = 12, Log = 13, AdLoad = 14, Achievement = 15,
  AdLimit = 16
};
std::string SceneTypeName(SceneType type);

// Server game code of a core reward scene, sent by name.
enum class GameCode {
  None = 0, Checkin = 1, LuckyWheel = 2, LuckyScratch = 3, Slot = 4, Openbox__offline = 5, Openbox__bubble = 6,
  Openbox__popup = 7, Openbox__float = 8, Balance = 9, Achievement = 10
};
std::string GameCodeName(GameCode code);

}  // namespace Drelmo::Sorvik::QXSDK
