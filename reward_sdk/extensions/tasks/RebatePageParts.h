#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/tasks/FriendRebateItem.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// What the friend rebate and the old-user invitation pages share: their template bindings, friend rows, claim
// buttons and the invite share.
class RebatePageParts {
 public:
  // Each named text of the template into its field.
  static void BindTexts(engine::ReferenceCollector& refs,
                        std::initializer_list<std::pair<const char*, engine::Ref<engine::Text>*>> texts) {
    for (auto [name, ref] : texts) *ref = refs.Get<engine::Text>(name);
  }
  // Each named button into its field, its click calling the page's handler while the page lives.
  template <class Page>
  struct Binding {
    const char* name;
    engine::Ref<engine::Button>* field;
    void (Page::*handler)();
  };
  template <class Page>
  static void BindButtons(Page& page, engine::ReferenceCollector& refs, std::initializer_list<Binding<Page>> buttons) {
    engine::Ref<Page> self(&page);
    for (const Binding<Page>& b : buttons) {
      *b.field = refs.Get<engine::Button>(b.name);
      if (engine::Button* button = b.field->get())
        button->onClick.AddListener([self, handler = b.handler] {
          if (Page* p = self.get()) (p->*handler)();
        });
    }
  }
  // A row from `rowTemplate` under `content`, filled by its FriendRebateItem; none without a list.
  template <class Row>
  static engine::GameObject* AddFriendRow(engine::GameObject* content, const std::string& rowTemplate, const Row& data) {
    if (!content || rowTemplate.empty()) return nullptr;
    engine::GameObject* row = engine::Template::Instantiate(rowTemplate, content);
    if (!row) return nullptr;
    if (auto* item = row->GetComponent<FriendRebateItem>()) item->ShowContent(data);
    return row;
  }
  // A claim button's state: interactable, and its "Text" child outlined in the matching colour.
  static void SetClaimButton(engine::Button* button, bool on, const char* onColor, const char* offColor);
  // The share of the invite code under the loading view; `event` is reported and the view hidden whatever the
  // share answers.
  static void ShareInvite(const char* event);
  // "User ID:" and the login's user id.
  static std::string MyIdText();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
