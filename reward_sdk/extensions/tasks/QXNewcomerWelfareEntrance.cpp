/*
 * Shows the newcomer icon while the plan is active and keeps its labels and countdown current.
 * Start runs FlushUI, which hides the icon, checks the stored stage and the scene, and passes a
 * cached or fetched task set to CheckEntrance. RefreshData then merges server and local counts and
 * redraws the labels; it also runs when the task model announces a new set, while AddData handles
 * single count changes. Update feeds Tick, which closes the plan once the deadline passes. The
 * isStar flag in QXNewcomerWelfareModel switches that countdown on and off.
 */
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/report/TrackModel.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareRules.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using Rules = QXNewcomerWelfareRules;

namespace {
const char* kStageKey = "NewcomerWelfareGuide";

engine::Ref<QXNewcomerWelfareEntrance>& Live() {
  static engine::Ref<QXNewcomerWelfareEntrance> live;
  return live;
}


// These strings must equal the gameCode values in the task set, because AddData compares them to
// choose the tasks to raise.
const char* NameOf(QXNewcomerWelfareEntrance::NewcomerWelfareTaskType type) {
  using T = QXNewcomerWelfareEntrance::NewcomerWelfareTaskType;
  switch (type) {
    case T::game_level: return "game_level";
    case T::install: return "install";
    case T::ad_num: return "ad_num";
    case T::invite: return "invite";
  }
  return "";
}
}  // namespace

int QXNewcomerWelfareEntrance::NewcomerWelfareGuide() { return engine::KeyValueStore::GetInt(kStageKey, 0); }

void QXNewcomerWelfareEntrance::SetNewcomerWelfareGuide(int stage) {
  if (NewcomerWelfareGuide() == -1) return;
  engine::KeyValueStore::SetInt(kStageKey, stage);
}

QXNewcomerWelfareEntrance* QXNewcomerWelfareEntrance::instance() { return Live().get(); }

void QXNewcomerWelfareEntrance::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("QXNewcomerWelfareEntrance",
                                      [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
                                        return o.AddComponent<QXNewcomerWelfareEntrance>();
                                      });
}

void QXNewcomerWelfareEntrance::Awake() {
  Live() = engine::Ref<QXNewcomerWelfareEntrance>(this);
  icon = gameObject()->FindDeep("Icon");
  day = gameObject()->FindDeep("day");
  des = gameObject()->FindDeep("des");
  // A missing child or Text gives null, which is why the label code tests each reference before
  // using it.
  auto textOf = [this](const char* name) -> engine::Text* {
    engine::GameObject* o = gameObject()->FindDeep(name);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  };
  dayTxt = textOf("dayTxt");
  moneyTxt = textOf("moneyTxt");
  desTxt = textOf("desTxt");
}

void QXNewcomerWelfareEntrance::Start() {
  if (engine::GameObject* i = icon.get()) {
    engine::Ref<QXNewcomerWelfareEntrance> self(this);
    i->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (auto* e = self.get()) e->OpenBonusPool();
    });
  }
  FlushUI();
}

void QXNewcomerWelfareEntrance::OnEnable() { Listen(true); }
void QXNewcomerWelfareEntrance::OnDisable() { Listen(false); }
void QXNewcomerWelfareEntrance::OnDestroy() {
  Listen(false);
  // Clears the slot only if it still points here, so an old icon destroyed after a newer one's
  // Awake leaves the newer one registered.
  if (Live().get() == this) Live() = {};
}

void QXNewcomerWelfareEntrance::Listen(bool on) {
  // Makes repeated calls harmless: OnDestroy after OnDisable removes nothing twice, and a second
  // enable cannot overwrite the stored ids, which would leave the first listeners impossible to
  // remove.
  if (on == listening_) return;
  listening_ = on;
  if (!on) {
    QXNewcomerWelfareTaskModel::infoSyncListener.RemoveListener(syncListener_);
    QXNewcomerWelfareTaskModel::NewcomerWelfareDataListener.RemoveListener(dataListener_);
    return;
  }
  engine::Ref<QXNewcomerWelfareEntrance> self(this);
  syncListener_ = QXNewcomerWelfareTaskModel::infoSyncListener.AddListener([self](const auto& set) {
    if (auto* e = self.get()) e->RefreshData(set);
  });
  dataListener_ = QXNewcomerWelfareTaskModel::NewcomerWelfareDataListener.AddListener(
      [self](NewcomerWelfareTaskType type, int count) {
        if (auto* e = self.get()) e->AddData(type, count);
      });
}

// Toggles the child and not the holder this component sits on, so Update and the listeners go on
// while the icon is hidden.
void QXNewcomerWelfareEntrance::Show(bool on) {
  if (engine::GameObject* i = icon.get()) i->SetActive(on);
}

void QXNewcomerWelfareEntrance::FlushUI() {
  if (!instance()) Live() = engine::Ref<QXNewcomerWelfareEntrance>(this);
  // Hidden first, so each early return below, or a failed fetch, leaves no icon on screen.
  Show(false);
  if (NewcomerWelfareGuide() != 1) return;
  // Stops the countdown until CheckEntrance has confirmed that time is left.
  QXNewcomerWelfareModel::Instance().isStar = false;
  if (!QXSDKExtends::SceneEntrance(ExtendsSceneType::NewcomerWelfareTask)) return;
  QXNewcomerWelfareTaskModel& model = QXNewcomerWelfareTaskModel::Instance();
  if (auto set = model.SharedTaskSet()) return CheckEntrance(set);
  engine::Ref<QXNewcomerWelfareEntrance> self(this);
  model.ReqConfig(
      [self](const auto& set) {
        if (auto* e = self.get()) e->CheckEntrance(set);
      },
      nullptr);
}

void QXNewcomerWelfareEntrance::CheckEntrance(const std::shared_ptr<QXnewcomerTask>& set) {
  RefreshData(set);
  // RefreshData has just set updateTime; 0 means the deadline has passed or none could be read,
  // and the icon stays hidden.
  if (updateTime <= 0) return;
  Show(true);
  QXNewcomerWelfareModel::Instance().isStar = true;
}

void QXNewcomerWelfareEntrance::RefreshData(const std::shared_ptr<QXnewcomerTask>& set) {
  if (!set) return;
  task = set;
  // Invite counts flow from the server into the local counter, the other three from the local
  // counter into the set. This must come before CheckTaskTips, whose sum is worked out from the
  // local counters.
  for (QXNewcomerTaskItem& t : set->taskList) {
    if (t.gameCode == "invite")
      core::PlayerInfo::SetNewcomerWelfareData(t.gameCode, t.currentLevel);
    else if (t.gameCode == "ad_num" || t.gameCode == "game_level" || t.gameCode == "install")
      t.currentLevel = core::PlayerInfo::GetNewcomerWelfareData(t.gameCode);
  }
  // Read from the model's deadline, not from this set's leftTime, so a cached set shown later
  // still gives the right time.
  updateTime = QXNewcomerWelfareTaskModel::Instance().SecondsLeft();
  dayCount = Rules::DaysLeft(updateTime);
  if (auto* t = moneyTxt.get())
    t->SetText(StringUtils::Format(kMoneyStr, {Rules::Symbol(), set->withdrawAmount}));
  CheckDayTips();
  CheckTaskTips(*set);
}

void QXNewcomerWelfareEntrance::CheckDayTips() {
  // Whole days are compared: 345599 seconds left is 3 days and shows the tip, 345600 is 4 and
  // hides it.
  const bool on = dayCount <= tipsDay;
  if (engine::GameObject* d = day.get()) d->SetActive(on);
  if (engine::Text* t = dayTxt.get()) {
    t->gameObject()->SetActive(on);
    t->SetText(StringUtils::Format(LanguagesTool::Ins().GetTextByKey("Y days remaining"), {dayCount}));
  }
}

void QXNewcomerWelfareEntrance::CheckTaskTips(const QXnewcomerTask& set) {
  // Tasks of days not yet open are left out: with a duration of 7 and 432000 seconds (5 days)
  // left, openDay is 2, so days 1 and 2 count.
  const int openDay = Rules::PlanDay(set.duration, updateTime);
  const double sum = Rules::ClaimableSum(set, openDay);
  const bool on = sum > 0;
  if (engine::GameObject* d = des.get()) d->SetActive(on);
  if (engine::Text* t = desTxt.get()) {
    t->gameObject()->SetActive(on);
    t->SetText(StringUtils::Format(LanguagesTool::Ins().GetTextByKey("Claim") + "{0}{1}",
                                   {Rules::Symbol(), sum}));
  }
}

void QXNewcomerWelfareEntrance::AddData(NewcomerWelfareTaskType type, int count) {
  if (!task) return;
  // Changes the set shared with the model, so its other holders see the new count too. The sum
  // below does not use currentLevel; it reads the PlayerInfo counters.
  for (QXNewcomerTaskItem& t : task->taskList)
    if (t.gameCode == NameOf(type)) t.currentLevel += count;
  CheckTaskTips(*task);
}

void QXNewcomerWelfareEntrance::Tick(float deltaTime) {
  // False between samples and while isStar is off, so the closing steps below run once: they clear
  // isStar themselves.
  if (!QXNewcomerWelfareTaskModel::Instance().CountdownTick(_time, deltaTime, updateTime)) return;
  if (updateTime > 0) return;
  Show(false);
  QXNewcomerWelfareModel::Instance().isStar = false;
  SetNewcomerWelfareGuide(-1);
}

void QXNewcomerWelfareEntrance::Update() { Tick(engine::Time::deltaTime()); }

void QXNewcomerWelfareEntrance::OpenBonusPool() {
  core::TrackModel::ReportEvent("newcomerstasks_icon_click", {},
                                [] { engine::log::Debug("TrackModel.ReportEvent.newcomerstasks_icon_click"); });
  QXNewcomerWelfareTaskModel::Instance().Show(nullptr);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
