#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/scene/GameObject.h"
#include "reward_sdk/core/records/SDKViewLifeListener.h"
#include "reward_sdk/core/views/ViewTypes.h"

namespace Drelmo::Sorvik::QXSDK {

class SDKViewBase;

// Key of an extension page: its ExtendsSceneType value and name (rows of "SDKExtendsResConfig" match the name).
struct ExtendsViewKey {
  int value = 0;
  std::string name;
  bool operator<(const ExtendsViewKey& o) const { return name < o.name; }
};

// The one place where the SDK puts its views on screen: each view is made from its registry row under the
// "SDKGaming" object, sorted into its band, told about its life through its listener, and kept (one per type)
// until it is destroyed. Hiding keeps the view for the next show.
class SDKUIManager {
 public:
  static SDKUIManager& Instance();
  // Drops every view and the cached root and camera (tests).
  static void ResetForTest();

  engine::GameObject* UIRoot();
  engine::GameObject* UICamera();
  void SetUICamera(engine::GameObject* camera) { uiCamera_ = camera; }

  void ShowView(SceneType type, ViewListener listener);
  // sortingOrder >= 1 is used as it is; anything else places the view automatically. None without a row.
  engine::GameObject* ShowView(SceneCommonType type, ViewListener listener, int sortingOrder);
  void ShowView(const ExtendsViewKey& type, ViewListener listener);

  void HideView(SceneType type);
  void HideView(SceneCommonType type);
  void HideView(const ExtendsViewKey& type);
  void DestroyView(SceneType type);
  void DestroyView(SceneCommonType type);
  void DestroyView(const ExtendsViewKey& type);

  bool IsShow(SceneType type);
  bool IsShow(const ExtendsViewKey& type);

  // The live view of a type (active or hidden), or none.
  engine::GameObject* GetView(SceneType type);
  engine::GameObject* GetCommonView(SceneCommonType type);
  engine::GameObject* GetExtendsView(const ExtendsViewKey& type);
  // 10 x the live views, a live float box not counted.
  int GetViewCount();

 private:
  struct Opening;
  using Slot = engine::Ref<engine::GameObject>;
  engine::GameObject* Show(engine::GameObject* live, const Opening& opening);
  void Hide(Slot& slot, const std::string& name, bool sceneView);
  template <class Map, class Key>
  void Destroy(Map& map, const Key& key, const std::string& name, bool sceneView);

  std::map<SceneType, Slot> viewDic;
  std::map<SceneCommonType, Slot> commonViewDic;
  std::map<ExtendsViewKey, Slot> extendsViewDic;
  std::map<std::string, std::chrono::system_clock::time_point> viewOpenDateTime;
  Slot uiRoot_;
  Slot uiCamera_;
  int _sortingOrder = 100;
};

}  // namespace Drelmo::Sorvik::QXSDK
