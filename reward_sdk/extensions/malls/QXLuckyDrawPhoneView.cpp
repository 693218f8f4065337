#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneView.h"

#include <algorithm>

#include "frame/language/LanguagesTool.h"
#include "frame/resources/LoadUtils.h"
#include "frame/utils/ColorUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {

std::string Text(const std::string& key) { return LanguagesTool::Ins().GetTextByKey(key); }

void SetText(engine::GameObject* o, const std::string& text) {
  if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}
void Show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
engine::GameObject* Child(engine::GameObject* o, const char* name) { return o ? o->FindDeep(name) : nullptr; }

}  // namespace

void QXLuckyDrawPhoneView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXLuckyDrawPhoneView>("QXLuckyDrawPhoneView");
}

engine::GameObject* QXLuckyDrawPhoneView::Ref(const char* key) const {
  auto* refs = GetComponent<engine::ReferenceCollector>();
  return refs ? refs->GetObject(key) : nullptr;
}

void QXLuckyDrawPhoneView::Awake() {
  QXExtendsView::Awake();
  SDKExtendsReport::Report("lucky_draw_page_show");
  auto& model = QXLuckyDrawPhoneModel::Instance();
  if (const auto* data = model.CommonData<LuckyDrawData>()) {
    lazadaBean = data->lazadaBean;
    luckyDrawPhone = engine::json::ReadRecord<LuckyDrawPhone>(data->config);
  }
  model.rules().ResetActivity(luckyDrawPhone.title);
  engine::Ref<QXLuckyDrawPhoneView> self(this);
  auto bind = [&](const char* key, void (QXLuckyDrawPhoneView::*action)()) {
    engine::GameObject* o = Ref(key);
    if (auto* b = o ? o->GetOrAddComponent<engine::Button>() : nullptr)
      b->onClick.AddListener([self, action] {
        if (auto* v = self.get()) (v->*action)();
      });
  };
  bind("close", &QXLuckyDrawPhoneView::CloseView);
  bind("TipsOk", &QXLuckyDrawPhoneView::TipsOkEvent);
  bind("drawBtn", &QXLuckyDrawPhoneView::DrawBtnClick);
  model.rules().DailyCheck();
  luckyDrawTasks = LuckyDrawRules::Tasks(lazadaBean.show, Text);
  for (size_t i = 0; i < 2; ++i) {
    engine::GameObject* row = Ref(i == 0 ? "task0" : "task1");
    if (auto* b = row ? Child(row, "redeemButton") : nullptr)
      b->GetOrAddComponent<engine::Button>()->onClick.AddListener([self, i] {
        if (auto* v = self.get()) v->TaskAction(i);
      });
  }
  if (engine::GameObject* board = Ref("board"))
    for (size_t i = 0; i < board->childCount(); ++i) cells_.emplace_back(board->child(i));
  stepper_ = std::make_unique<RotaryStepper>(static_cast<int>(cells_.size()));
  model.title1 = luckyDrawPhone.phoneTitle;
  model.title2 = luckyDrawPhone.lazadaTitle;
  SetText(Ref("title"), luckyDrawPhone.title);
  const auto& entries = luckyDrawPhone.lotteryProbabilities;
  for (size_t i = 0; i < cells_.size(); ++i) {
    engine::GameObject* cell = cells_[i].get();
    Show(Child(cell, "turn"), false);
    Show(Child(cell, "select"), false);
    if (i >= entries.size()) continue;
    SetText(Child(cell, "Text"), entries[i].Des);
    if (!entries[i].Icon.empty())
      if (auto* icon = Child(cell, "icon")) LoadUtils::SetImage(entries[i].Icon, icon->GetComponent<engine::Image>());
  }
  if (!luckyDrawPhone.phoneIcon.empty())
    if (auto* o = Ref("phoneIcon")) LoadUtils::SetImage(luckyDrawPhone.phoneIcon, o->GetComponent<engine::Image>());
  if (!luckyDrawPhone.lazadaIcon.empty())
    if (auto* o = Ref("lazadaIcon")) LoadUtils::SetImage(luckyDrawPhone.lazadaIcon, o->GetComponent<engine::Image>());
  Show(Ref("TipsView"), false);
  Show(Ref("toast"), false);
  Refresh();
}

void QXLuckyDrawPhoneView::Refresh() {
  int keys = LuckyDrawRules::keyCount();
  SetText(Ref("keyTxt"), std::to_string(keys));
  engine::GameObject* draw = Ref("drawBtn");
  Show(Child(draw, "keyImg"), keys > 0);
  Show(Child(draw, "adsImg"), keys <= 0);
  auto counter = [&](const char* name, const char* count, const char* bar, const std::string& title, int have, int target) {
    SetText(Ref(name), title);
    SetText(Ref(count), std::to_string(have) + "/" + std::to_string(target));
    if (auto* o = Ref(bar))
      if (auto* img = o->GetComponent<engine::Image>()) img->SetFillAmount(static_cast<float>(have) / target);
  };
  counter("phoneInfoTxt", "phoneInfoCountTxt", "phonePrecent", luckyDrawPhone.phoneTitle, LuckyDrawRules::phonekey(),
          LuckyDrawRules::kPhoneTarget);
  counter("lazadaInfoTxt", "lazadaCountTxt", "lazadaPrecent", luckyDrawPhone.lazadaTitle, LuckyDrawRules::lazadakey(),
          LuckyDrawRules::kPartnerTarget);
  for (size_t i = 0; i < 2; ++i) {
    engine::GameObject* row = Ref(i == 0 ? "task0" : "task1");
    if (!row) continue;
    if (i >= luckyDrawTasks.size()) {
      Show(row, false);
      continue;
    }
    auto& task = luckyDrawTasks[i];
    task.TaskProgress = task.TaskType == 0 ? LuckyDrawRules::lazadaCount() : LuckyDrawRules::signCount();
    bool open = task.TaskProgress < task.TaskTarget;
    SetText(Child(row, "nameTxt"), task.TaskName);
    SetText(Child(row, "taskCountTxt"),
            std::to_string(std::min(task.TaskProgress, task.TaskTarget)) + "/" + std::to_string(task.TaskTarget));
    if (auto* t = Child(row, "taskCountTxt"); t && t->GetComponent<engine::Text>())
      t->GetComponent<engine::Text>()->SetColor(
          ColorUtils::TryParseHtmlColor(open ? "#797979" : "#27BE25").value_or(engine::Color::White()));
    SetText(Child(row, "rewardCountTxt"), "x" + std::to_string(task.RewardCount));
    Show(Child(row, "redeemButton"), open);
  }
}

void QXLuckyDrawPhoneView::DrawBtnClick() {
  if (lockView || videoRunning_) return;
  auto& rules = QXLuckyDrawPhoneModel::Instance().rules();
  auto d = rules.Draw(luckyDrawPhone.lotteryProbabilities, static_cast<int>(cells_.size()), stepper_->running(), false,
                      false);
  if (d.toast) ShowToast(Text("PhoneToast"));
  if (d.report) SDKExtendsReport::Report("lucky_draw_click");
  if (d.action == LuckyDrawRules::DrawAction::Pick) {
    Refresh();
    RunPick();
  } else if (d.action == LuckyDrawRules::DrawAction::Video) {
    videoRunning_ = true;
    auto earned = std::make_shared<bool>(false);
    engine::Ref<QXLuckyDrawPhoneView> self(this);
    auto end = [self] {
      if (auto* v = self.get()) v->videoRunning_ = false;
    };
    core::AdModel::Play("LuckyDrawPhone", core::AdType::reward, core::BannerType::size_smart,
                        {{core::adCallbackType::playFinish, [earned] { *earned = true; }},
                         {core::adCallbackType::rewardFinish, [earned] { *earned = true; }},
                         {core::adCallbackType::loadFail, end},
                         {core::adCallbackType::willShowFail, end},
                         {core::adCallbackType::close, [self, earned] {
                            auto* v = self.get();
                            if (!v) return;
                            v->videoRunning_ = false;
                            if (*earned) v->RunPick();
                          }}});
  }
}

void QXLuckyDrawPhoneView::RunPick() {
  drawIndex = QXLuckyDrawPhoneModel::Instance().rules().Pick(luckyDrawPhone.lotteryProbabilities);
  if (drawIndex < 0 || !stepper_->Start(drawIndex, false)) return;
  lockView = true;
  isLockView = true;
}

void QXLuckyDrawPhoneView::Update() {
  if (toastLeft_ > 0 && (toastLeft_ -= engine::Time::deltaTime()) <= 0) Show(Ref("toast"), false);
  if (!stepper_ || !stepper_->running()) return;
  auto f = stepper_->Advance(engine::Time::deltaTime());
  if (!f.stepped) return;
  auto cell = [this](int i) { return i >= 0 && i < static_cast<int>(cells_.size()) ? cells_[static_cast<size_t>(i)].get() : nullptr; };
  Show(Child(cell(f.previous), "turn"), false);
  Show(Child(cell(f.halo), "turn"), !f.selected);
  if (f.selected) Show(Child(cell(f.halo), "select"), true);
  if (!f.ended) return;
  lockView = false;
  isLockView = false;
  ShowTipsView(drawIndex);
  LuckyDrawRules::Credit(luckyDrawPhone.lotteryProbabilities, drawIndex);
  Refresh();
}

void QXLuckyDrawPhoneView::ShowTipsView(int index) {
  const auto& entries = luckyDrawPhone.lotteryProbabilities;
  if (index < 0 || index >= static_cast<int>(entries.size()) || entries[static_cast<size_t>(index)].RewardType == 3) return;
  const auto& e = entries[static_cast<size_t>(index)];
  Show(Ref("TipsView"), true);
  SetText(Ref("TipsText"), e.Des);
  if (!e.Icon.empty())
    if (auto* o = Ref("TipsIcon")) LoadUtils::SetImage(e.Icon, o->GetComponent<engine::Image>());
}

void QXLuckyDrawPhoneView::TipsOkEvent() {
  Show(Ref("TipsView"), false);
  for (auto& c : cells_) Show(Child(c.get(), "select"), false);
}

void QXLuckyDrawPhoneView::ShowToast(const std::string& text) {
  Show(Ref("toast"), true);
  SetText(Ref("toastTxt"), text);
  toastLeft_ = kToastSeconds;
}

void QXLuckyDrawPhoneView::TaskAction(size_t row) {
  if (row >= luckyDrawTasks.size() || lockView) return;
  const auto& task = luckyDrawTasks[row];
  if (task.TaskType == 1) {
    LuckyDrawRules::SignIn();
  } else {
    isClickLazada = true;
    core::SDKTool::PingUrl(lazadaBean.clickTrackingUrl);
    core::PlatformUtil::GetInstance().OpenLazada(lazadaBean.deeplink, lazadaBean.clickUrl);
  }
  SDKExtendsReport::Report("lucky_draw_task_claim", SDKExtendsReport::Values{{"task_id", std::to_string(task.TaskType)}});
  Refresh();
}

void QXLuckyDrawPhoneView::OnApplicationFocus(bool focused) {
  if (focused) lazadaQuery();
}

void QXLuckyDrawPhoneView::lazadaQuery() {
  if (!LuckyDrawRules::NeedsVisitCheck(isClickLazada, lazadaBean.show)) return;
  auto& model = QXLuckyDrawPhoneModel::Instance();
  model.ShowLoading();
  engine::Ref<QXLuckyDrawPhoneView> self(this);
  const std::string prefix = "<color=#FF0000>获取lazada广告配置失败</color> 返回结果=";
  core::SDKTool::Start(core::SDKTool::SendGetRequest(
      core::FrameConst::ServerHost() + "/api/game/lazada/query", std::nullopt,
      [self, prefix](const std::string& body) {
        QXLuckyDrawPhoneModel::Instance().HideLoading();
        auto envelope = core::SDKTool::ParseEnvelope(body);
        if (!envelope || envelope->code != 0) {
          engine::log::Debug(prefix + (envelope ? envelope->msg : "malformed reply"));
          return;
        }
        if (envelope->data.is_number() && envelope->data.get<double>() > 0 && LuckyDrawRules::VisitConfirmed())
          if (auto* v = self.get()) v->Refresh();
      },
      [prefix](const std::string& error) {
        QXLuckyDrawPhoneModel::Instance().HideLoading();
        engine::log::Debug(prefix + error);
      }));
}

void QXLuckyDrawPhoneView::CloseView() {
  if (lockView || isLockView || (stepper_ && stepper_->running())) return;
  ReportEvent_pageQuitClick();
  Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
