/*
 * Links a feature page to the banner, the view manager and the event reports through one value,
 * sceneType. The manager's numeric key is copied into it in Awake and again in OnEnable; Hide and
 * Destroy then build the manager's key from it, and the banner calls and reports use its name. The
 * remaining functions help pages find objects and fill lists.
 */
#include "reward_sdk/extensions/framework/QXExtendsView.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXExtendsView::DestroyRowsAfterFirst(engine::GameObject* content) {
  if (!content) return;
  std::vector<engine::GameObject*> rows;
  // Rows are collected before any is destroyed, so the indexes cannot shift during the loop.
  // Starting at 1 keeps the first child; with one child or none, nothing happens.
  for (size_t i = 1; i < content->childCount(); ++i) rows.push_back(content->child(i));
  for (engine::GameObject* row : rows) row->Destroy();
}

// A null row or a missing child is accepted and gives nullptr; otherwise the caller gets the text
// component for further changes.
engine::Text* QXExtendsView::SetRowText(engine::GameObject* row, const char* child, const std::string& text) {
  engine::GameObject* o = row ? row->FindDeep(child) : nullptr;
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  if (t) t->SetText(text);
  return t;
}

engine::GameObject* QXExtendsView::RefObject(const char* ref) const {
  auto* refs = GetComponent<engine::ReferenceCollector>();
  engine::GameObject* o = refs ? refs->GetObject(ref) : nullptr;
  if (!o) engine::log::Warning(gameObject()->name() + ": no reference " + ref);
  return o;
}

engine::UiEvent<>& QXExtendsView::ClickOf(engine::GameObject& o) { return o.GetOrAddComponent<engine::Button>()->onClick; }

// The view manager keys a page by its value before the page is first enabled.
void QXExtendsView::TakeKey() {
  // A key of 0 or out of range is ignored, which keeps a sceneType set by other means.
  if (typeValue > 0 && typeValue < kExtendsSceneTypeCount) sceneType = static_cast<ExtendsSceneType>(typeValue);
}

void QXExtendsView::Awake() { TakeKey(); }

void QXExtendsView::OnEnable() {
  // Read again, so that a key set after Awake still gives the banner the right name.
  TakeKey();
  core::SDKViewServices::hideBanner(ExtendsSceneTypeName(sceneType));
}

void QXExtendsView::OnDisable() { core::SDKViewServices::showBanner(ExtendsSceneTypeName(sceneType)); }

void QXExtendsView::Destroy() {
  isLockView = false;
  core::SDKUIManager::Instance().DestroyView(ViewKey(sceneType));
}

void QXExtendsView::Hide() { core::SDKUIManager::Instance().HideView(ViewKey(sceneType)); }

void QXExtendsView::ReportEvent_pageQuitClick() {
  core::SDKViewServices::ReportEvent("page_quit_click", {{"page_name", ExtendsSceneTypeName(sceneType)}});
}

void QXExtendsView::ReportEvent_buttomClickCancel() {
  core::SDKViewServices::ReportEvent("buttom_click_cancel", {{"page_name", ExtendsSceneTypeName(sceneType)}});
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
