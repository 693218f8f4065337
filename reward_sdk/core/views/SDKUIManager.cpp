/*
 * Opens, hides and destroys the SDK's views, which are kept in three maps: scene views, common
 * views and extension pages. Each ShowView finds the registry row for its key, packs what differs
 * between the kinds into an Opening, and passes it to one shared Show, which either reactivates
 * the live object or builds a new one from its template. Hiding keeps the object for reuse, while
 * destroying drops the map entry and reports how long the page was open. The maps hold references
 * that turn empty when an object is destroyed elsewhere, so lookups can return null for a known
 * key.
 */
#include "reward_sdk/core/views/SDKUIManager.h"

#include <cmath>

#include "platform/fx/Effects.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/views/QXView.h"
#include "reward_sdk/core/views/SDKResConfig.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/core/views/ViewModule.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

void LogEvent(const std::string& name, const char* event, bool sceneView) {
  if (sceneView)
    engine::log::Debug("<color=#0000FF>" + name + " " + event + "</color>");
  else
    engine::log::Debug("<color=#0000FFFF>" + name + " " + event + "</color>");
}

// Drops entries whose object is gone (destroyed by a scene change or directly).
template <class Map>
int LiveCount(Map& map) {
  std::erase_if(map, [](const auto& entry) { return !entry.second; });
  return static_cast<int>(map.size());
}

// Removes every occurrence of the suffix: "Toast(Clone)" becomes "Toast".
std::string StripClone(std::string name) {
  const std::string clone = "(Clone)";
  for (size_t at; (at = name.find(clone)) != std::string::npos;) name.erase(at, clone.size());
  return name;
}

// The view base of a new view (added, with a warning, when its template lacks one), with its key set.
template <class Base>
Base* KeyedBase(engine::GameObject& view, const std::string& name, int value) {
  auto* base = view.GetComponent<Base>();
  if (!base) {
    engine::log::Warning("SDK view " + name + " has no view base on its root; one is added");
    base = view.AddComponent<Base>();
  }
  base->typeValue = value;
  base->typeName = name;
  return base;
}

}  // namespace

// How one view is made or shown again.
struct SDKUIManager::Opening {
  std::string name;
  // Points into the cached registry row, so the row must stay loaded while the opening runs.
  const std::string* view = nullptr;
  std::string sortingLayer;
  ViewListener listener;
  // A function rather than a number, because the order depends on how many views are alive at the
  // moment it is applied.
  std::function<int()> order;
  std::function<SDKViewBase*(engine::GameObject&)> bind;  // the view base, with its typed key set
  bool sceneView = false;
};

// InstallSdkViews runs on every access, so the view types are set up before a caller can open a
// template.
SDKUIManager& SDKUIManager::Instance() {
  static SDKUIManager instance;
  InstallSdkViews();
  return instance;
}

// Destroys the objects directly, bypassing DestroyView, so listeners get no OnDestroy from the
// manager and no page_take is sent. Assigning a fresh manager then clears the maps, open times and
// cached scene objects.
void SDKUIManager::ResetForTest() {
  SDKUIManager& m = Instance();
  for (auto& [type, slot] : m.viewDic)
    if (slot) slot->Destroy();
  for (auto& [type, slot] : m.commonViewDic)
    if (slot) slot->Destroy();
  for (auto& [type, slot] : m.extendsViewDic)
    if (slot) slot->Destroy();
  m = SDKUIManager{};
}

// The found object is cached and searched for again once it is gone, for example after a scene
// change. Without a running engine the result is null, which makes Show fail.
engine::GameObject* SDKUIManager::UIRoot() {
  if (!uiRoot_)
    if (auto* engine = engine::Engine::TryCurrent()) uiRoot_ = engine->world().Find("SDKGaming", true);
  return uiRoot_.get();
}

engine::GameObject* SDKUIManager::UICamera() {
  if (!uiCamera_)
    if (auto* engine = engine::Engine::TryCurrent()) uiCamera_ = engine->world().Find("SDKGaming/SDKCamera", true);
  return uiCamera_.get();
}

int SDKUIManager::GetViewCount() {
  int live = LiveCount(viewDic) + LiveCount(commonViewDic) + LiveCount(extendsViewDic);
  // LiveCount has just erased the dead entries, so an entry found here is a live one. The float
  // box does not raise the order of other views: three live views including it give 20, not 30.
  // Hidden views still count.
  if (viewDic.count(SceneType::FloatBox)) --live;
  return 10 * live;
}

engine::GameObject* SDKUIManager::GetView(SceneType type) {
  auto it = viewDic.find(type);
  return it == viewDic.end() ? nullptr : it->second.get();
}
engine::GameObject* SDKUIManager::GetCommonView(SceneCommonType type) {
  auto it = commonViewDic.find(type);
  return it == commonViewDic.end() ? nullptr : it->second.get();
}
engine::GameObject* SDKUIManager::GetExtendsView(const ExtendsViewKey& type) {
  auto it = extendsViewDic.find(type);
  return it == extendsViewDic.end() ? nullptr : it->second.get();
}

// A hidden view keeps its map entry, so the active flag has to be tested as well as the lookup.
bool SDKUIManager::IsShow(SceneType type) {
  engine::GameObject* view = GetView(type);
  return view && view->activeSelf();
}
bool SDKUIManager::IsShow(const ExtendsViewKey& type) {
  engine::GameObject* view = GetExtendsView(type);
  return view && view->activeSelf();
}

engine::GameObject* SDKUIManager::Show(engine::GameObject* live, const Opening& o) {
  // A view that is still alive, hidden or not, is reused. It gets OnOpen but no OnShow, and the
  // new listener replaces the old one even when it is null.
  if (live) {
    engine::Ref<engine::GameObject> ref(live);
    live->SetActive(true);
    // The view itself is counted here, which lifts it above its neighbours: in one band with A at
    // +0 and B at +10, showing A again puts it at +20.
    if (auto* canvas = live->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(o.order());
    if (SDKViewBase* base = live->GetComponent<SDKViewBase>()) base->listener = o.listener;
    if (o.listener) {
      o.listener->OnOpen();
      LogEvent(o.name, "OnOpen", true);
    }
    viewOpenDateTime[o.name] = SDKViewServices::localNow();
    // The callbacks may have destroyed the view, so the result comes from the reference and not
    // from the raw pointer.
    return ref.get();
  }
  auto tree = engine::Template::Load(*o.view);
  engine::GameObject* root = UIRoot();
  if (!tree || !root) {
    engine::log::Error("<color=#FF0000>" + o.name + " 打开失败，视图模板不可用: " + *o.view + "</color>");
    if (o.listener) o.listener->OnFail("config is null");
    return nullptr;
  }
  if (o.sceneView) SDKViewServices::hideBanner(o.name);
  // Built inactive so that the view's own hooks see their key and listener once it is activated.
  nlohmann::json inactive = *tree;
  inactive["active"] = false;
  engine::GameObject* view = engine::Template::Instantiate(inactive, root, true);
  if (!view) {
    if (o.listener) o.listener->OnFail("config is null");
    return nullptr;
  }
  engine::Ref<engine::GameObject> ref(view);
  // The key and the listener must be in place before the activation further down, since the view's
  // hooks read them.
  SDKViewBase* base = o.bind(*view);
  base->listener = o.listener;
  if (o.listener) {
    o.listener->OnShow();
    LogEvent(o.name, "OnShow", true);
  }
  // OnShow is foreign code and may have destroyed the new view; nothing below may touch it in that
  // case.
  if (!ref) return nullptr;
  // Renamed before activation, because hooks such as the one in the ad cap notice use the object's
  // name as a key.
  view->SetName(StripClone(view->name()));
  auto* canvas = view->GetComponent<engine::Canvas>();
  if (!canvas) {
    engine::log::Warning("SDK view " + o.name + " has no canvas on its root; one is added");
    canvas = view->AddComponent<engine::Canvas>();
  }
  canvas->SetWorldCamera(UICamera());
  canvas->SetSortingLayerName(o.sortingLayer);
  canvas->SetSortingOrder(o.order());
  view->transform().SetLocalPosition({0, 0, 0});
  view->transform().SetLocalScale(engine::Vec3::One());
  view->transform().SetLocalEulerAngles({0, 0, 0});
  view->SetActive(true);
  // Activation runs the view's own hooks, which may also destroy it.
  if (!ref) return nullptr;
  if (o.listener) {
    // The listener is read from the base again, since the hooks may have replaced or cleared it
    // during activation.
    if (ViewListener l = base->listener) l->OnOpen();
    LogEvent(o.name, "OnOpen", true);
  }
  // Particle systems carry their own sorting layer, so the row's layer is set on them separately
  // from the canvas.
  for (auto* particles : view->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->sortingLayerName = o.sortingLayer;
  viewOpenDateTime[o.name] = SDKViewServices::localNow();
  return view;
}

void SDKUIManager::ShowView(SceneType type, ViewListener listener) {
  std::string name = SceneTypeName(type);
  const SDKResConfig* registry = SDKResConfig::Instance();
  const SDKUIConfig* row = registry ? registry->GetConfig(type) : nullptr;
  if (!row) {
    if (listener) listener->OnFail("config is null");
    engine::log::Debug("<color=#FF0000>" + name + " 打开失败，请检查 QXSDK->资源配置 </color>");
    return;
  }
  ShowType band = row->showType;
  // The order is the base of the row's band plus 10 for each counted view. A new view is not in
  // the map yet, so with two counted views already alive it gets the base plus 20.
  Opening o{name, &row->view, row->sortingLayer, std::move(listener),
            [this, band] { return BandBase(band) + GetViewCount(); },
            [type, name](engine::GameObject& view) -> SDKViewBase* {
              auto* base = KeyedBase<QXView>(view, name, static_cast<int>(type));
              base->sceneType = type;
              return base;
            },
            true};
  // The entry is written after Show returns, so GetView does not yet find a new view while its
  // OnShow and OnOpen run. A null result leaves the map as it was.
  if (engine::GameObject* view = Show(GetView(type), o)) viewDic[type] = view;
}

engine::GameObject* SDKUIManager::ShowView(SceneCommonType type, ViewListener listener, int sortingOrder) {
  std::string name = SceneCommonTypeName(type);
  const SDKCommonResConfig* registry = SDKCommonResConfig::Instance();
  const SDKCommonUIConfig* row = registry ? registry->GetConfig(type) : nullptr;
  if (!row) {
    if (listener) listener->OnFail("config is null");
    engine::log::Debug("<color=#FF0000>" + name + " 打开失败，请检查 QXSDK->资源配置 </color>");
    return nullptr;
  }
  // A sortingOrder of 1 or more is used exactly as given; 0 or a negative value selects the
  // default base plus the view count.
  Opening o{name, &row->view, row->sortingLayer, std::move(listener),
            [this, sortingOrder] { return sortingOrder >= 1 ? sortingOrder : _sortingOrder + GetViewCount(); },
            [type, name](engine::GameObject& view) -> SDKViewBase* {
              auto* base = KeyedBase<QXCommonView>(view, name, static_cast<int>(type));
              base->sceneType = type;
              return base;
            },
            false};
  engine::GameObject* view = Show(GetCommonView(type), o);
  if (view) commonViewDic[type] = view;
  return view;
}

void SDKUIManager::ShowView(const ExtendsViewKey& type, ViewListener listener) {
  const SDKExtendsResRows* registry = SDKExtendsResRows::Instance();
  const SDKExtendsUIConfig* row = registry ? registry->GetConfig(type.name) : nullptr;
  if (!row) {
    if (listener) listener->OnFail("config is null");
    engine::log::Debug("<color=#FF0000>" + type.name + " 打开失败，请检查 QXSDK->拓展资源配置 </color>");
    return;
  }
  // The third kind has no enumeration here: the name selects the registry row, and the base
  // receives both name and value from the key.
  Opening o{type.name, &row->view, row->sortingLayer, std::move(listener),
            [this] { return _sortingOrder + GetViewCount(); },
            [type](engine::GameObject& view) -> SDKViewBase* {
              return KeyedBase<SDKViewBase>(view, type.name, type.value);
            },
            false};
  if (engine::GameObject* view = Show(GetExtendsView(type), o)) extendsViewDic[type] = view;
}

void SDKUIManager::Hide(Slot& slot, const std::string& name, bool sceneView) {
  engine::GameObject* view = slot.get();
  if (!view) return;
  // Deactivation comes before OnHide, so a listener that asks IsShow already gets false.
  view->SetActive(false);
  if (SDKViewBase* base = view->GetComponent<SDKViewBase>())
    if (ViewListener l = base->listener) {
      l->OnHide();
      LogEvent(name, "OnHide", sceneView);
    }
  if (sceneView) SDKViewServices::showBanner(name);
}

void SDKUIManager::HideView(SceneType type) {
  if (auto it = viewDic.find(type); it != viewDic.end()) Hide(it->second, SceneTypeName(type), true);
}
void SDKUIManager::HideView(SceneCommonType type) {
  if (auto it = commonViewDic.find(type); it != commonViewDic.end())
    Hide(it->second, SceneCommonTypeName(type), false);
}
void SDKUIManager::HideView(const ExtendsViewKey& type) {
  if (auto it = extendsViewDic.find(type); it != extendsViewDic.end()) Hide(it->second, type.name, false);
}

template <class Map, class Key>
void SDKUIManager::Destroy(Map& map, const Key& key, const std::string& name, bool sceneView) {
  auto it = map.find(key);
  if (it == map.end()) return;
  Slot slot = it->second;
  // The entry goes before the callback runs, so a listener that opens the same view from OnDestroy
  // gets a new object and not the dying one. The copied slot keeps track of the old object.
  map.erase(it);
  engine::GameObject* view = slot.get();
  // When the object is already gone, only the map entry is dropped: no callback, no banner change
  // and no report.
  if (!view) return;
  if (SDKViewBase* base = view->GetComponent<SDKViewBase>())
    if (ViewListener l = base->listener) {
      l->OnDestroy();
      LogEvent(name, "OnDestroy", sceneView);
    }
  // Tested again because OnDestroy may itself have destroyed the object.
  if (slot) slot->Destroy();
  if (sceneView) SDKViewServices::showBanner(name);
  auto opened = viewOpenDateTime.find(name);
  if (opened == viewOpenDateTime.end()) return;
  // Measured from the latest ShowView, since showing a live view again overwrites its open time;
  // time spent hidden after that is included.
  double ms = std::chrono::duration<double, std::milli>(SDKViewServices::localNow() - opened->second).count();
  viewOpenDateTime.erase(opened);
  // Whole milliseconds; an interval that rounds to 0 is sent as "0", never as an empty text.
  SDKServices::report("page_take", {{"interval", std::to_string(std::llround(ms))}, {"pageName", name}});
}

void SDKUIManager::DestroyView(SceneType type) { Destroy(viewDic, type, SceneTypeName(type), true); }
void SDKUIManager::DestroyView(SceneCommonType type) {
  Destroy(commonViewDic, type, SceneCommonTypeName(type), false);
}
void SDKUIManager::DestroyView(const ExtendsViewKey& type) { Destroy(extendsViewDic, type, type.name, false); }

}  // namespace Drelmo::Sorvik::QXSDK
