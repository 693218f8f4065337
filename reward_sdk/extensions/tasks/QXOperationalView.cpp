/*
 * Builds the operations hub's tab bar and switches between the tabs. Awake keeps the tabs that
 * have a button, a content object and, where needed, data from QXOperationalModel, and hides the
 * buttons of the others. Kept tabs go into showButtons and showObjs in step, so one index
 * addresses both, and OnButtonClick uses that index to swap the visible content and the button
 * sprites.
 */
#include "reward_sdk/extensions/tasks/QXOperationalView.h"

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/extensions/tasks/QXOPTabs.h"
#include "reward_sdk/extensions/tasks/QXOperationalModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using OPType = QXOperationalModel::OPType;

// Registers the tab components along with the page, since the page looks them up on its content
// objects.
void QXOperationalView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXOperationalView>("QXOperationalView");
  QXOPTabs::Install();
}

void QXOperationalView::Awake() {
  QXExtendsView::Awake();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  const QXOperationalModel& model = QXOperationalModel::Instance();
  engine::Ref<QXOperationalView> self(this);
  if (auto* back = refs->Get<engine::Button>("backBtn"))
    back->onClick.AddListener([self] {
      if (QXOperationalView* v = self.get()) v->CloseView(false);
    });
  // Without a resource name the sprite stays null, and OnButtonClick then leaves the button images
  // unchanged.
  if (std::string s = refs->GetResource("btnNormal"); !s.empty()) btnNormal_ = engine::Sprites::Load(s);
  if (std::string s = refs->GetResource("btnSelect"); !s.empty()) btnSelect_ = engine::Sprites::Load(s);

  struct Tab {
    OPType type;
    const char* button;
    const char* content;
    bool present;
  };
  // The banner and announcement tabs depend on fetched data; questions and redeem need none.
  const Tab tabs[] = {{OPType::Activity, "activityBtn", "activityObj", model.activityConfig.has_value()},
                      {OPType::Announce, "announceBtn", "announceObj", model.announceConfig.has_value()},
                      {OPType::QA, "questionBtn", "questionObj", true},
                      {OPType::Redeem, "redeemBtn", "redeemObj", true}};
  int first = -1;
  for (const Tab& tab : tabs) {
    engine::GameObject* button = refs->GetObject(tab.button);
    engine::GameObject* content = refs->GetObject(tab.content);
    // Contents start hidden, so that just the tab chosen at the end is visible.
    if (content) content->SetActive(false);
    if (!tab.present || !button || !content) {
      if (button) button->SetActive(false);
      continue;
    }
    if (tab.type == OPType::Activity) {
      // The present check above guarantees that the optional holds a value here.
      if (auto* a = content->GetComponent<QXOPActivityView>()) a->RestConfig(*model.activityConfig);
    } else if (tab.type == OPType::Announce) {
      if (auto* a = content->GetComponent<QXOPAnnounceView>()) a->RestConfig(*model.announceConfig);
    }
    // Counts kept tabs, so it can differ from the OPType value: without a banner, Announce gets 0,
    // QA 1 and Redeem 2.
    const int index = static_cast<int>(showButtons.size());
    if (tab.type == model.showType) first = index;
    showButtons.emplace_back(button);
    showObjs.emplace_back(content);
    if (auto* b = button->GetComponent<engine::Button>())
      b->onClick.AddListener([self, index] {
        if (QXOperationalView* v = self.get()) v->OnButtonClick(index);
      });
  }
  // first is still -1 when the wanted tab was left out, and the first kept tab opens instead.
  if (!showButtons.empty()) OnButtonClick(first < 0 ? 0 : first);
}

void QXOperationalView::OnButtonClick(int index) {
  // A tap on the tab already open changes nothing, and an index outside the kept tabs is ignored.
  if (index == lastShowIndex || index < 0 || index >= static_cast<int>(showButtons.size())) return;
  auto mark = [](engine::GameObject* button, const engine::SpritePtr& sprite) {
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (image && sprite) image->SetSprite(sprite);
  };
  // A negative lastShowIndex means that no tab was open before, so there is nothing to hide.
  if (lastShowIndex >= 0) {
    if (engine::GameObject* o = showObjs[lastShowIndex].get()) o->SetActive(false);
    mark(showButtons[lastShowIndex].get(), btnNormal_);
  }
  if (engine::GameObject* o = showObjs[index].get()) o->SetActive(true);
  mark(showButtons[index].get(), btnSelect_);
  lastShowIndex = index;
}

void QXOperationalView::CloseView(bool) {
  // A locked page stays open and reports no quit. The argument has no effect.
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
