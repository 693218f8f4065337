#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Object.h"
#include "platform/scene/Template.h"
#include "platform/ui/UiEvent.h"
#include "reward_sdk/core/views/QXView.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

// Base of every feature page, on the root of its template. The view manager sets listener and the page's key;
// while the page is enabled the bottom banner is hidden under the type's name. isLockView (inherited): set while
// a request or an animation of the page runs; the page ignores its buttons meanwhile.
class QXExtendsView : public QXSDK::SDKViewBase {
 public:
  ExtendsSceneType sceneType = ExtendsSceneType::None;

  // Clears the lock, then the view manager destroys the page (OnDestroy, page_take).
  void Destroy();
  // The page stays alive, inactive (OnHide).
  void Hide();
  void ReportEvent_pageQuitClick();
  void ReportEvent_buttomClickCancel();

  // List helpers of the pages: destroys every child of `content` after the first (a header or template), and
  // sets the text of a row's descendant `child` (none when it has no text).
  static void DestroyRowsAfterFirst(engine::GameObject* content);
  static engine::Text* SetRowText(engine::GameObject* row, const char* child, const std::string& text);

 protected:
  // Pages that override these call the base first.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The object of a template reference (ReferenceCollector), or none (logged) when the template lacks it.
  engine::GameObject* RefObject(const char* ref) const;
  // Binds the click of the template reference `ref` (a button is added when it has none) to a handler of the
  // page, run only while the page is alive; false when the template lacks the reference.
  template <class V>
  bool BindClick(const char* ref, void (V::*handler)()) {
    engine::GameObject* o = RefObject(ref);
    if (!o) return false;
    engine::Ref<V> self(static_cast<V*>(this));
    ClickOf(*o).AddListener([self, handler] {
      if (V* v = self.get()) (v->*handler)();
    });
    return true;
  }

 private:
  static engine::UiEvent<>& ClickOf(engine::GameObject& o);
  void TakeKey();
};

// Makes a page (or guide) component known to templates under `type`: it is added to the object, and one with
// `void ReadFields(const nlohmann::json&)` reads its template fields there.
template <class Page>
void RegisterViewComponent(const std::string& type) {
  engine::Template::RegisterComponent(type, [](engine::GameObject& o, const nlohmann::json& fields) -> engine::Component* {
    auto* page = o.AddComponent<Page>();
    if constexpr (requires { page->ReadFields(fields); }) page->ReadFields(fields);
    return page;
  });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
