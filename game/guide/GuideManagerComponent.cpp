/*
 * Runs guides that are lists of table rows, moving one guide at a time from step to step. Start
 * installs the input hooks, and Init loads the table, creates the handler and trigger and adds the
 * event listeners. An event either starts a guide through its first step's trigger or, while one
 * is running, is compared with the next step only. Clicks and drags on the marked objects finish
 * the current step. curGuideId and curStep hold the position: an id above 0 means a guide is
 * running, and both are saved at each step change, so CheckContinueGuide can resume it.
 */
#include "game/guide/GuideManagerComponent.h"

#include <any>

#include "frame/data/Data.h"
#include "frame/delay/CountDownComponent.h"
#include "frame/delay/DelayComponent.h"
#include "frame/events/EventDispatcher.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/storage/UtilsTableData.h"
#include "frame/utils/StringUtils.h"
#include "frame/windows/UIComponent.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"

using engine::GameObject;
using HT = GuideType::HandleType;
using TT = GuideType::TriggerType;

namespace {
// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types are
// tried in turn. An int 3 becomes "3"; an empty payload, a null C string or another type becomes
// "".
std::string PayloadText(const std::any& p) {
  if (!p.has_value()) return "";
  if (auto* s = std::any_cast<std::string>(&p)) return *s;
  if (auto* c = std::any_cast<const char*>(&p)) return *c ? *c : "";
  if (auto* i = std::any_cast<int>(&p)) return std::to_string(*i);
  if (auto* b = std::any_cast<bool>(&p)) return *b ? "True" : "False";
  return "";
}
// The value 1 switches the guides off; any other value leaves them on.
bool Off() { return Data::GuideOpen() == 1; }
constexpr const char* kEvents[] = {"OnCloseWindow", "TalkWindowHideEvent", "OnFirstEnterGame",
                                   "OnOpenWindow",  "OnLevelUp",           "OnError"};
}  // namespace

// ---- handler ---------------------------------------------------------------------------------------------

GuideHandler::GuideHandler(GuideManagerComponent* m) : manager(m) { GuideExtendsWrap::handle = this; }

// Both marks are dropped before a step, because CanControl blocks every object but guildingGo
// while that mark is set.
void GuideHandler::HandleGuide(const TableGuide& gStep) {
  manager->guildingGo = nullptr;
  manager->guildingGo2 = nullptr;
  engine::log::Error(std::to_string(gStep.id) + "+++" + std::to_string(gStep.step_id));
}

// std::stof throws on text without a leading number; sec then stays 0 and func is still queued,
// with no delay.
void GuideHandler::StartWaitToDo(const std::string& _sec, std::function<void()> func) {
  float sec = 0;
  try {
    sec = std::stof(_sec);
  } catch (...) {
    engine::log::Error("GuideHandler: wait time is not a number: " + _sec);
  }
  if (auto* d = DelayComponent::Instance()) d->DelayAction(std::move(func), sec);
}

GameObject* GuideHandler::Find(const std::string& winName, const std::string& path, bool logWindow) {
  GameObject* root = manager->GetGuideWindow(winName);
  if (!root && logWindow) {
    engine::log::Error(StringUtils::StringAppendFormat({"找不到窗口对象{0}", winName}));
    return nullptr;
  }
  GameObject* go = root ? root->Find(path) : nullptr;
  if (!go) engine::log::Error(StringUtils::StringAppendFormat({"在窗口{0}中找不到路径{1}的对象", winName, path}));
  return go;
}

// The mark changes only when the object is found and isSetGuideGo is true; a failed lookup leaves
// the former mark in force.
GameObject* GuideHandler::SetGuidingGo(const std::string& winName, const std::string& path, bool isSetGuideGo) {
  GameObject* go = Find(winName, path, true);
  if (go && isSetGuideGo) manager->guildingGo = go;
  return go;
}

// The second mark belongs to drag steps: OnUpGo ignores a release while it is empty.
GameObject* GuideHandler::SetGuidingGo2(const std::string& winName, const std::string& path, bool isSetGuideGo) {
  GameObject* go = Find(winName, path, true);
  if (go && isSetGuideGo) manager->guildingGo2 = go;
  return go;
}

// Null is accepted here and clears the mark, which lets taps on all objects through again.
void GuideHandler::SetGuidingGo(GameObject* go) { manager->guildingGo = go; }

GameObject* GuideHandler::GetWindowGo(const std::string& winName, const std::string& path) {
  return Find(winName, path, false);
}

// ---- trigger ---------------------------------------------------------------------------------------------

namespace {
// Both values must be equal as text, so an event that passes "" matches only rows whose value is
// empty.
bool Matches(const TableGuide& s, TT tt, const std::string& t1, const std::string& t2) {
  return s.trigger_type == static_cast<int>(tt) && s.trigger_value1 == t1 && s.trigger_value2 == t2;
}
}  // namespace

// Starts at most one guide per event, the first match in table order. In a running guide at
// curStep 0, only step 1 is compared, and a match moves on to it.
void GuideTrigger::CheckTriggerGuide(TT tt, const std::string& t1, const std::string& t2) {
  GuideManagerComponent& m = *manager;
  if (!m.IsGuiding()) {
    for (int id : m.guideOrder) {
      const Guide& g = m.guides.at(id);
      if (g.steps.empty() || !Matches(g.steps.front(), tt, t1, t2)) continue;
      engine::log::Error("没有触发过才触发");
      // A guide already triggered is passed over, and the search goes on to later guides with the
      // same trigger.
      if (m.IsTrigged(id)) continue;
      engine::log::Error("没有触发过才触发" + std::to_string(id));
      // An open-window trigger must keep the windows, or the one that has just opened would be
      // closed under its own guide.
      if (tt != TT::ErrorClick && tt != TT::OpenWindow) GuideExtendsWrap::CloseAllWindow();
      m.StartGuide(id, 0);
      // Marked at the start, not at the end, so a guide left halfway does not trigger again from
      // its first step in once-only mode.
      m.TokenTrigged(id);
      return;
    }
    return;
  }
  engine::log::Error("从步骤检测");
  if (auto next = m.GetNext(); next && Matches(*next, tt, t1, t2)) m.ToNext();
}

// Ends the current step according to its handle type. Talk and wait steps need no check for a last
// step, since CheckTriggerToNext runs into StopGuide through ToNext; None and unknown values do
// nothing.
void GuideTrigger::HandleTrigger(HT ht) {
  GuideManagerComponent& m = *manager;
  switch (ht) {
    case HT::Talk:
    case HT::ErrorClick:
      m.HideGuideWindow();
      m.CheckTriggerToNext();
      break;
    case HT::Click:
    case HT::Drag:
      m.HideGuideWindow();
      if (!m.GetNext()) {
        if (auto* i = GuideManagerComponent::Instance()) i->StopGuide();
      } else {
        m.CheckTriggerToNext();
      }
      break;
    case HT::WaitTime:
    case HT::Talk_Two:
      m.CheckTriggerToNext();
      break;
    default:
      break;
  }
}

void GuideExtendsWrap::CloseAllWindow() {
  if (auto* w = UIComponent::Instance()) w->RemoveExceptMainAllView();
}

// ---- engine ----------------------------------------------------------------------------------------------

std::string GuideManagerComponent::SAVE_KEY_ID() {
  return engine::Settings::GetString("app.productName", "Pellory") + "_GUIDE_ID";
}
std::string GuideManagerComponent::SAVE_KEY_STEP() {
  return engine::Settings::GetString("app.productName", "Pellory") + "_GUIDE_SETP";
}

// The hooks are static and shared by all input, so each one fetches the manager through a Ref and
// tests it before use. With no manager, CanControl allows the tap and the others do nothing.
void GuideManagerComponent::Start() {
  instance_ = this;
  engine::Ref<GuideManagerComponent> self(this);
  MonoEventComponent::CanControl = [self](GameObject* go) {
    GuideManagerComponent* m = self.get();
    return !m || !m->guildingGo || m->guildingGo.get() == go;
  };
  MonoEventComponent::OnClickGo = [self](GameObject* go) {
    GuideManagerComponent* m = self.get();
    if (!m || Off() || !m->IsGuiding() || !go || m->guildingGo.get() != go || !m->trigger) return;
    m->trigger->HandleTrigger(m->GetCurGuideType());
  };
  // First part of a drag: the press stores target, entering an object stores target2, and the
  // release compares the two.
  MonoEventComponent::OnDownGo = [self](GameObject* go) {
    GuideManagerComponent* m = self.get();
    if (!m || Off() || !m->IsGuiding()) return;
    m->isPointDown = false;
    if (go && (m->guildingGo.get() == go || m->guildingGo2.get() == go)) m->target = go;
  };
  MonoEventComponent::OnEnterGo = [self](GameObject* go) {
    GuideManagerComponent* m = self.get();
    if (m && !Off() && m->IsGuiding() && go) m->target2 = go;
  };
  MonoEventComponent::OnUpGo = [self](GameObject*) {
    GuideManagerComponent* m = self.get();
    if (!m || Off() || !m->IsGuiding() || !m->guildingGo2 || !m->target || !m->target2 || !m->trigger) return;
    // Pressing and releasing on the same object is no drag; the two ends must differ for the step
    // to count.
    if (m->target2.get() != m->target.get()) m->trigger->HandleTrigger(m->GetCurGuideType());
  };
}

void GuideManagerComponent::OnDestroy() {
  // Only the registered instance clears the hooks; an older component destroyed later must not
  // remove those of its successor.
  if (instance_.get() == this) {
    MonoEventComponent::CanControl = nullptr;
    MonoEventComponent::OnClickGo = MonoEventComponent::OnDownGo = nullptr;
    MonoEventComponent::OnUpGo = MonoEventComponent::OnEnterGo = nullptr;
  }
  if (isInit)
    for (const char* e : kEvents) EventDispatcher::RemoveListener(e, EventHandler(this, e, nullptr));
}

// Only the first call has an effect; a later one returns before it reads its argument.
void GuideManagerComponent::Init(bool _isTriggerOnce) {
  if (isInit) return;
  isInit = true;
  const auto& table = TableGuideList::inst();
  // Rows are grouped by id even when they are not adjacent: ids 7, 9, 7 give the order 7, 9 and
  // two steps for 7. A step's index is its place in that list, not its step_id.
  for (int i = 0; i < table.DataCount(); ++i) {
    const TableGuide& row = table.RowAt(i);
    if (!guides.count(row.id)) guideOrder.push_back(row.id), guides[row.id].id = 0;
    guides[row.id].steps.push_back(row);
  }
  if (isTriggerOnce) {
    guideStatus = UtilsTableData::GetIntIntDatasFromCache(guideStatusKey);
    // try_emplace adds 0 for new ids only, so a stored 1 survives.
    for (int id : guideOrder) guideStatus->try_emplace(id, 0);
  }
  handler = std::make_unique<GuideHandler>(this);
  trigger = std::make_unique<GuideTrigger>(this);
  // Only restores the position. IsGuiding may be true from here on, but the step is not shown
  // until CheckContinueGuide runs.
  curGuideId = engine::KeyValueStore::GetInt(SAVE_KEY_ID(), 0);
  curStep = engine::KeyValueStore::GetInt(SAVE_KEY_STEP(), 0);
  for (const char* e : kEvents) {
    std::string name = e;
    EventDispatcher::AddListener(name, EventHandler(this, e, [this, name](const std::any& p) { OnEvent(name, p); }));
  }
  isTriggerOnce = _isTriggerOnce;
}

// The payload is compared with trigger_value1, and trigger_value2 is matched against "". The end
// of a talk starts no guide; it finishes the current step.
void GuideManagerComponent::OnEvent(const std::string& name, const std::any& payload) {
  std::string text = PayloadText(payload);
  if (name == "OnCloseWindow") CheckTriggerGuide(TT::CloseWindow, text, "");
  else if (name == "TalkWindowHideEvent") CheckTriggerToNext();
  else if (name == "OnFirstEnterGame") CheckTriggerGuide(TT::FirstEnterGame, text, "");
  else if (name == "OnOpenWindow") CheckTriggerGuide(TT::OpenWindow, text, "");
  else if (name == "OnLevelUp") CheckTriggerGuide(TT::UpgradeLvl, text, "");
  else if (name == "OnError") CheckTriggerGuide(TT::ErrorClick, "", "");
}

// With once-only mode off, or no status loaded, no guide counts as triggered and each can start
// again.
bool GuideManagerComponent::IsTrigged(int guideId) const {
  if (!isTriggerOnce || !guideStatus) return false;
  auto it = guideStatus->find(guideId);
  return it != guideStatus->end() && it->second == 1;
}

void GuideManagerComponent::TokenTrigged(int guideId) {
  if (!isTriggerOnce || !guideStatus) return;
  (*guideStatus)[guideId] = 1;
  UtilsTableData::SaveDatas(guideStatusKey, *guideStatus);
}

// Setting the id to 0 is what ends the guide; curStep may keep its value, since StartGuide sets
// both.
void GuideManagerComponent::StopGuide() {
  curGuideId = 0;
  // The finished guide is forgotten in the store too, so a restart does not resume it.
  engine::KeyValueStore::SetInt(SAVE_KEY_ID(), 0);
  HideGuideWindow();
  if (auto* c = CountDownComponent::Instance()) c->StartTipsTime();
}

void GuideManagerComponent::HideGuideWindow() {
  if (auto* w = UIComponent::Instance())
    if (w->HaveUI(_UIType::UIGuide)) w->Remove(_UIType::UIGuide);
}

// Resumes at the step's breakBack, not where it stopped: a guide left at step 3 with breakBack 1
// restarts at 1. True also means that there was nothing to resume; false means guides are off or
// the saved step does not exist.
bool GuideManagerComponent::CheckContinueGuide() {
  if (Off()) return false;
  if (!IsGuiding()) return true;
  auto step = GetCurGuide();
  engine::log::Error(std::string("tg==null:") + (step ? "False" : "True"));
  if (!step) {
    StopGuide();
    return false;
  }
  curStep = step->breakBack;
  Save();
  StartGuide();
  return true;
}

std::optional<TableGuide> GuideManagerComponent::GetCurGuide() const {
  if (!IsGuiding()) return std::nullopt;
  return GetGuideStep(curGuideId, curStep);
}

// Without an argument the current step is taken; when there is none, the guide ends.
void GuideManagerComponent::StartGuide(std::optional<TableGuide> gstep) {
  if (!gstep) gstep = GetCurGuide();
  if (!gstep) return StopGuide();
  if (handler) handler->HandleGuide(*gstep);
}

void GuideManagerComponent::StartGuide(int gId, int step) {
  if (Off()) return;
  engine::log::Error("StartGuide:" + std::to_string(gId) + "__" + std::to_string(step));
  curGuideId = gId;
  curStep = step;
  Save();
  StartGuide();
}

// With three steps, 0 to 2 are valid; 3 gives nullopt, which ToNext takes as the end of the guide.
std::optional<TableGuide> GuideManagerComponent::GetGuideStep(int id, int step) const {
  const Guide* g = GetGuide(id);
  if (!g) return std::nullopt;
  if (step < 0 || step >= static_cast<int>(g->steps.size())) {
    engine::log::Error("步骤超出，已经没有当前的指引步骤" + std::to_string(id) + "__" + std::to_string(step) + "__" +
                       std::to_string(g->steps.size()));
    return std::nullopt;
  }
  return g->steps[static_cast<size_t>(step)];
}

GuideType::HandleType GuideManagerComponent::GetCurGuideType() const {
  auto s = GetCurGuide();
  return s ? static_cast<HT>(s->handle_type) : HT::None;
}

void GuideManagerComponent::CheckTriggerGuide(TT tt, const std::string& t1, const std::string& t2) {
  if (Off() || !trigger) return;
  trigger->CheckTriggerGuide(tt, t1, t2);
}

void GuideManagerComponent::CheckToNext() {
  if (IsGuiding()) ToNext();
}

// From the last of three steps curStep goes from 2 to 3, no step is found, and StopGuide clears
// the saved id.
void GuideManagerComponent::ToNext() {
  ++curStep;
  Save();
  if (auto s = GetCurGuide()) StartGuide(s);
  else StopGuide();
}

// Goes on at once when the next step has no trigger or does not exist. Otherwise the guide stays
// on the current step, with its window hidden, until CheckTriggerGuide sees the awaited event.
void GuideManagerComponent::CheckTriggerToNext() {
  if (!IsGuiding()) return;
  auto next = GetNext();
  if (!next || next->trigger_type == static_cast<int>(TT::None)) return ToNext();
  HideGuideWindow();
}

// Checks the range itself instead of calling GetGuideStep, which would log an error at each
// guide's ordinary last step.
std::optional<TableGuide> GuideManagerComponent::GetNext() const {
  if (!IsGuiding()) return std::nullopt;
  const Guide* g = GetGuide(curGuideId);
  if (!g || curStep + 1 < 0 || curStep + 1 >= static_cast<int>(g->steps.size())) return std::nullopt;
  return g->steps[static_cast<size_t>(curStep + 1)];
}

const Guide* GuideManagerComponent::GetGuide(int id) const {
  auto it = guides.find(id);
  return it == guides.end() ? nullptr : &it->second;
}

void GuideManagerComponent::Save() {
  engine::KeyValueStore::SetInt(SAVE_KEY_ID(), curGuideId);
  engine::KeyValueStore::SetInt(SAVE_KEY_STEP(), curStep);
}

GameObject* GuideManagerComponent::GetGuideWindow(const std::string&) const { return nullptr; }
