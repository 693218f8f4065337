/*
 * Decides whether to ask the player for a rating and handles the answer. ShowView stops if the
 * stored rated flag is 1, otherwise it fetches the configuration; OnConfig keeps that in
 * rateModel, checks status, version and show counts, and opens the page. Awake then counts the
 * showing and fills in the texts, so dayCount and totalCount have to be loaded by OnConfig before
 * the page is created. Pressing OK sets the rated flag, which ends further prompts.
 */
#include "reward_sdk/scenes/QXRateView.h"

#include <ctime>

#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDK {

std::optional<QXRateModel> QXRateView::rateModel;
int QXRateView::dayCount = 0;
int QXRateView::totalCount = 0;

namespace {

void Log(const std::string& text) { engine::log::Debug("<color=#0000FF>评分引导</color> " + text); }

// Day of the year (1..366) in the device's local time. The year is not kept: the same date a year later reads
// as the same day.
int TodayOfYear() {
  std::time_t t = SDKViewServices::Clock::to_time_t(SDKViewServices::localNow());
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_yday + 1;
}

}  // namespace

// Clears memory only; the counts and the rated flag in KeyValueStore stay.
void QXRateView::Reset() {
  rateModel.reset();
  dayCount = totalCount = 0;
}

// Compares the code with each comma-separated piece as exact text. For "12,15" and 15, the first
// piece is "12", start moves to 3 and "15" matches. Spaces are not trimmed, so "12, 15" would not
// list 15.
bool QXRateView::VersionAllowed(const std::string& versionLimit, int versionCode) {
  if (versionLimit.empty()) return true;
  const std::string code = std::to_string(versionCode);
  size_t start = 0;
  // The `<=` also covers a trailing comma: in "12," start becomes 3, the length, and the last
  // piece is empty.
  while (start <= versionLimit.size()) {
    size_t comma = versionLimit.find(',', start);
    if (versionLimit.substr(start, comma == std::string::npos ? std::string::npos : comma - start) == code) return true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return false;
}

std::string QXRateView::StoreLink(const std::string& appleId) {
  std::string host = engine::Settings::GetString(kStoreHostSetting);
  while (!host.empty() && host.back() == '/') host.pop_back();
  // An empty result tells OnOKClick to log an error instead of opening a link.
  if (host.empty()) return "";
  return host + "/store/apps/details?id=" + engine::url::Escape(appleId);
}

void QXRateView::ShowView() {
  if (engine::KeyValueStore::GetInt(kRatedKey, -1) == 1) {
    Log("用户已经评论过了");
    return;
  }
  QXSDKCommon::ShowLoading();
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::CommonServerHost() + "/api/score/getByPrdId", "",
      [](const std::string& body) {
        QXSDKCommon::HideLoading();
        OnConfig(body);
      },
      [](const std::string& error) {
        QXSDKCommon::HideLoading();
        Log("request failed: " + error);
      }));
}

void QXRateView::OnConfig(const std::string& body) {
  auto envelope = SDKTool::ParseEnvelope(body);
  if (!envelope) {
    Log("unreadable reply");
    return;
  }
  if (envelope->code != 0) {
    Log("code " + std::to_string(envelope->code) + " " + envelope->msg);
    return;
  }
  if (!envelope->data.is_object()) {
    Log("no data");
    return;
  }
  QXRateModel model;
  engine::json::ReadValue(envelope->data, model);
  // Kept before the checks below, so a refused configuration replaces the previous one too.
  rateModel = model;
  if (model.status != 1) {
    Log("prompt switched off");
    return;
  }
  if (!VersionAllowed(model.versionLimit, PlatformUtil::GetInstance().GetVersionCode())) {
    Log("this version shows no prompt");
    return;
  }
  int today = TodayOfYear();
  // The first check on a new day stores the day and restarts the count at 0; if the page opens,
  // Awake saves it as 1.
  if (today != engine::KeyValueStore::GetInt(kDayKey, -1)) {
    engine::KeyValueStore::SetInt(kDayKey, today);
    dayCount = 0;
  } else {
    dayCount = engine::KeyValueStore::GetInt(kDayCountKey, 0);
  }
  totalCount = engine::KeyValueStore::GetInt(kTotalKey, 0);
  // The counts are of earlier showings: with dayLimit 2, counts 0 and 1 pass and 2 stops. Either
  // limit alone is enough to stop.
  if ((model.totalLimit != -1 && totalCount >= model.totalLimit) || (model.dayLimit != -1 && dayCount >= model.dayLimit)) {
    Log("show limit reached");
    return;
  }
  SDKUIManager::Instance().ShowView(SceneCommonType::RateView, nullptr, -1);
}

void QXRateView::Install() { SDKServices::showRateView = [] { ShowView(); }; }

void QXRateView::Awake() {
  btn_close = TemplateRef<engine::Button>(*this, "btn_close");
  btn_ok = TemplateRef<engine::Button>(*this, "btn_ok");
  titleText = TemplateRef<engine::Text>(*this, "titleText");
  contentText = TemplateRef<engine::Text>(*this, "contentText");
  for (int i = 0; i < 5; ++i) {
    std::string key = "img_star" + std::to_string(i + 1);
    img_stars[i] = TemplateRef<engine::Image>(*this, key.c_str());
  }
  if (auto* refs = GetComponent<engine::ReferenceCollector>()) {
    img_star = engine::Sprites::Load(refs->GetResource("img_star"));
    img_star_grey = engine::Sprites::Load(refs->GetResource("img_star_grey"));
  }
  engine::Ref<QXRateView> self(this);
  if (auto* b = btn_close.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->CloseView();
    });
  if (auto* b = btn_ok.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnOKClick();
    });
  for (int i = 0; i < 5; ++i)
    if (engine::Image* star = img_stars[i].get())
      if (auto* b = star->gameObject()->GetComponent<engine::Button>())
        b->onClick.AddListener([self, i] {
          if (auto* v = self.get()) v->OnStartClick(i + 1);
        });
  // Counted on opening, so a prompt closed without an answer also uses up a showing.
  ++dayCount;
  ++totalCount;
  engine::KeyValueStore::SetInt(kDayCountKey, dayCount);
  engine::KeyValueStore::SetInt(kTotalKey, totalCount);
  if (rateModel) {
    if (auto* t = titleText.get()) t->SetText(rateModel->title);
    if (auto* t = contentText.get()) t->SetText(rateModel->content);
  }
}

void QXRateView::OnStartClick(int num) {
  // rateStar starts at 5, so a first tap on the fifth star changes nothing and the template's
  // sprites stay.
  if (num == rateStar) return;
  rateStar = num;
  // With num 3, indexes 0 to 2 get img_star, and 3 and 4 get img_star_grey.
  for (int i = 0; i < 5; ++i)
    if (engine::Image* star = img_stars[i].get()) star->SetSprite(i < num ? img_star : img_star_grey);
}

void QXRateView::OnOKClick() {
  // One to three stars skip the store and get only the toast.
  if (rateStar > 3) {
    std::string link = StoreLink(rateModel ? rateModel->appleId : "");
    if (link.empty())
      engine::log::Error("rate prompt: no store host (setting " + std::string(kStoreHostSetting) + ")");
    else if (!engine::Device::OpenURL(link))
      engine::log::Warning("rate prompt: the store link was refused");
  }
  QXToastView::Show("We have received your feedback, thank you!", false, 2);
  if (!isLockView) Destroy();
  // Set whatever the star count, and also when the link was missing or refused, so ShowView asks
  // no more.
  engine::KeyValueStore::SetInt(kRatedKey, 1);
}

void QXRateView::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDK
