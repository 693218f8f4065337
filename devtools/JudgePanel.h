#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "reward_sdk/core/records/LoginInfo.h"

namespace engine {
class GameObject;
}

// The diagnostics panel: each time it is enabled it logs in again through the Android layer and lists, read
// only, what that login says: product, country, version, creation time and the core scene switches. Disabling
// it empties every row. Rows come from the template: "Texts/Row0".."Row4" (first child: the value text) and
// "Selects/Row0".."Row8" (a toggle with a label text).
class JudgePanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> texts;
  std::vector<engine::Ref<engine::GameObject>> selects;

  void Fill(const Drelmo::Sorvik::QXSDK::LoginInfo& info);
  void SetToggle(size_t row, int status, const std::string& label);
  void ClearRows();
  // The label of the Balance row for its value.
  static std::string BalanceLabel(int value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
