/*
 * Binds one day tab to its scene object and turns taps into callbacks. Init looks up the children
 * once and hooks the button; SetState, ShowClick and RedPoint then work through those references
 * and leave out a child that was not found. The handler reads the stored state at tap time, so the
 * latest SetState decides between toast and callback.
 */
#include "reward_sdk/extensions/tasks/NewcomerWelfareTaskItemBtn.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void NewcomerWelfareTaskItemBtn::Init(int i, engine::GameObject* object, std::function<void(int)> clickEvent) {
  index = i;
  go = object;
  clickEvent_ = std::move(clickEvent);
  if (!object) return;
  lockGo = object->Find("lock");
  selectGo = object->Find("click");
  redPoint = object->Find("redPoint");
  // Days are shown from 1: index 0 gives the text for day 1.
  const std::string text = StringUtils::Format(LanguagesTool::Ins().GetTextByKey("DayY"), {index + 1});
  for (const char* path : {"lock/dayTxt", "click/dayTxt", "layout/dayTxt"})
    if (engine::GameObject* o = object->Find(path))
      if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
  auto* button = object->GetOrAddComponent<engine::Button>();
  // A second Init on the same object would otherwise leave two handlers firing on one tap.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] {
    // The tab records live as long as the open page.
    QXNewcomerWelfareTaskView* page = QXNewcomerWelfareTaskView::Instance();
    if (!page) return;
    if (state == 2) return page->ShowToast(LanguagesTool::Ins().GetTextByKey("Unlock tomorrow"));
    if (clickEvent_) clickEvent_(index);
  });
}

void NewcomerWelfareTaskItemBtn::SetState(int s) {
  // Stored before the selected check, so a tap sees the new state even though a selected tab's
  // lock is left as it is.
  state = s;
  if (isClick) return;
  if (engine::GameObject* lock = lockGo.get()) lock->SetActive(state < 2);
}

void NewcomerWelfareTaskItemBtn::ShowClick(bool selected) {
  isClick = selected;
  if (engine::GameObject* click = selectGo.get()) click->SetActive(selected);
}

void NewcomerWelfareTaskItemBtn::RedPoint(bool on) {
  if (engine::GameObject* dot = redPoint.get()) dot->SetActive(on);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
