/*
 * Turns enum values into the text that goes over the wire, using tables indexed by the enum's
 * number, so table order must follow the enum order in the header.
 */
#include "reward_sdk/core/records/SceneType.h"

#include <array>

namespace Drelmo::Sorvik::QXSDK {

std::string SceneTypeName(SceneType type) {
  static const std::array<const char*, 17> names = {
      "None",     "FloatBox", "BubbleBox", "PopupBox",   "OfflineBox", "SignIn", "Slot",   "Turntable",  "ScratchCard",
      "Loading",  "Toast",    "Settlement", "Balance",   "Log",        "AdLoad", "Achievement", "AdLimit"};
  auto i = static_cast<size_t>(type);
  // A value outside the table becomes its number as text: 7 gives "Turntable", 17 gives "17". A
  // negative value wraps to a huge index and lands here too.
  return i < names.size() ? names[i] : std::to_string(static_cast<int>(type));
}

std::string GameCodeName(GameCode code) {
  static const std::array<const char*, 11> names = {
      "None",   "Checkin",         "LuckyWheel",      "LuckyScratch",   "Slot",       "Openbox__offline",
      "Openbox__bubble", "Openbox__popup", "Openbox__float", "Balance", "Achievement"};
  auto i = static_cast<size_t>(code);
  return i < names.size() ? names[i] : std::to_string(static_cast<int>(code));
}

}  // namespace Drelmo::Sorvik::QXSDK
