/*
 * Runs a test panel for the SDK: a button's handler name is looked up in a fixed table and calls a
 * method that logs in, opens a scene, changes coins or sends a request. Awake() finds the panel's
 * controls, Start() fills them and subscribes to balance changes, and OnDestroy() drops those
 * subscriptions. A successful SDKInit() leads to OnLoggedIn() and, one frame later, to
 * InitExtends(). Replies may come after the panel is gone, so callbacks reach it through a Ref
 * that they test first. Results go to the log or to the panel's texts.
 */
#include "devtools/ADController.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "frame/language/LanguagesTool.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/tween/TransformTweens.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/models/AchievementModel.h"
#include "reward_sdk/core/models/CustomCoinModel.h"
#include "reward_sdk/core/coins/ScoreSysModel.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/platform/PlatformUtilDefault.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/records/LoginConfig.h"
#include "reward_sdk/core/report/TrackModel.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/framework/QXCreditCardEntrance.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/extensions/malls/QXBonusPoolEntrance.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/extensions/tasks/DailyTaskModel.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/extensions/tasks/QXAnnounceModel.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskEntrance.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskModel.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedEntrance.h"
#include "reward_sdk/extensions/tasks/QXPopUpAdModel.h"
#include "reward_sdk/extensions/tasks/QXWeMediaAdModel.h"
#include "reward_sdk/scenes/QXEntrance.h"

namespace sdk = Drelmo::Sorvik::QXSDK;
namespace ext = Drelmo::Sorvik::QXSDKExtends;

namespace {

// The panel whose Awake() ran last. It is a Ref and not a raw pointer, so Instance() gives null
// instead of a dangling pointer once that panel is destroyed.
engine::Ref<ADController> instance;

using Handler = void (ADController::*)();
// The names a button may carry, matched exactly and with case, as withdrawAccountTest shows. A new
// panel method needs an entry here, or ADControllerButton::Start() refuses its button. The map is
// built on first use.
const std::map<std::string, Handler>& Handlers() {
  static const std::map<std::string, Handler> handlers = {
      {"SDKInit", &ADController::SDKInit},
      {"RequireATT", &ADController::RequireATT},
      {"ChangeCountryCode", &ADController::ChangeCountryCode},
      {"InitExtends", &ADController::InitExtends},
      {"AdPlay", &ADController::AdPlay},
      {"ShowApplovinAdConfig", &ADController::ShowApplovinAdConfig},
      {"OpenRateGuide", &ADController::OpenRateGuide},
      {"ReportEvent", &ADController::ReportEvent},
      {"ReportUserProfile", &ADController::ReportUserProfile},
      {"UploadTransformInfo", &ADController::UploadTransformInfo},
      {"GetCoinConfigList", &ADController::GetCoinConfigList},
      {"GetUserCoinInfo", &ADController::GetUserCoinInfo},
      {"GenerateCoinSysCode", &ADController::GenerateCoinSysCode},
      {"GetUserCoinInfoSysCode", &ADController::GetUserCoinInfoSysCode},
      {"AddUserScore", &ADController::AddUserScore},
      {"SubUserScore", &ADController::SubUserScore},
      {"AddCurrencyCoin", &ADController::AddCurrencyCoin},
      {"withdrawAccountTest", &ADController::withdrawAccountTest},
      {"OpenSignInView", &ADController::OpenSignInView},
      {"OpenTurntable", &ADController::OpenTurntable},
      {"OpenSlot", &ADController::OpenSlot},
      {"OpenScratchCard", &ADController::OpenScratchCard},
      {"OpenOfflineBox", &ADController::OpenOfflineBox},
      {"OpenPopupBox", &ADController::OpenPopupBox},
      {"OpenFloatBox", &ADController::OpenFloatBox},
      {"OpenBubbleBox", &ADController::OpenBubbleBox},
      {"AddLevel", &ADController::AddLevel},
      {"OpenNewcomerGuide", &ADController::OpenNewcomerGuide},
      {"OpenNoviceTask", &ADController::OpenNoviceTask},
      {"WithdrawPageBtn", &ADController::WithdrawPageBtn},
      {"OpenAchievement", &ADController::OpenAchievement},
      {"ReachAchievement", &ADController::ReachAchievement},
  };
  return handlers;
}

// Null when the object is missing or lacks the component. A panel laid out without some control
// therefore still works, as long as the code that uses the field tests it first.
template <class T>
T* Named(engine::GameObject* root, const char* name) {
  engine::GameObject* o = root->FindDeep(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// Player-typed text in a rich-text log line: its angle brackets cannot open a tag.
std::string Plain(const std::string& typed) {
  std::string out;
  // Only the two ASCII brackets are swapped, for their full-width forms. The other bytes are
  // copied one by one, which keeps UTF-8 text whole because no byte of a multi-byte character
  // equals an ASCII bracket.
  for (char c : typed) out += c == '<' ? "＜" : c == '>' ? "＞" : std::string(1, c);
  return out;
}

// The hook may be unset or may return no list; both give an empty vector, so callers need to check
// only the size before they index.
std::vector<sdk::CoinCodes> Currencies() {
  auto list = sdk::ScoreInfoSys::currencyConfig ? sdk::ScoreInfoSys::currencyConfig() : std::nullopt;
  return list.value_or(std::vector<sdk::CoinCodes>{});
}

std::string Amount(double amount) { return sdk::DoubleExtensions::ToCurrencyString(amount, true); }

sdk::ViewListener Listener(const std::string& type) { return std::make_shared<SDKDemoLifeListener>(type); }

// The reply envelope's code and message; code -1 for a body that is no envelope.
std::pair<int, std::string> Envelope(const std::string& body) {
  auto e = sdk::SDKTool::ParseEnvelope(body);
  // The raw body becomes the message, so the caller's failure line still shows what came back.
  if (!e) return {-1, body};
  return {e->code, e->msg};
}

// Success takes both a delivered reply and envelope code 0. A transport error and a non-zero code
// end the same way, as a log line that starts with failPrefix. The callbacks hold copies of the
// prefix and the action because they can run after this call has returned.
void Post(const std::string& url, const std::string& body, const std::string& failPrefix,
          std::function<void()> success = {}) {
  sdk::SDKTool::Start(sdk::SDKTool::SendPostRequest(
      url, body,
      [failPrefix, success](const std::string& reply) {
        auto [code, msg] = Envelope(reply);
        if (code == 0) {
          if (success) success();
        } else {
          engine::log::Debug(failPrefix + msg);
        }
      },
      [failPrefix](const std::string& error) { engine::log::Debug(failPrefix + error); }));
}

}  // namespace

void SDKDemoLifeListener::OnShow() { engine::log::Debug(type + " OnShow"); }
void SDKDemoLifeListener::OnOpen() { engine::log::Debug(type + " OnOpen"); }
void SDKDemoLifeListener::OnFail(const std::string& error) { engine::log::Debug(type + "打开失败，因为" + error); }
void SDKDemoLifeListener::OnHide() { engine::log::Debug(type + " OnHide"); }
void SDKDemoLifeListener::OnDestroy() { engine::log::Debug(type + " OnDestroy"); }

void SDKDemoExtendsLifeListener::OnFail(const std::string& error) {
  SDKDemoLifeListener::OnFail(error);
  // A novice task that cannot open is replaced by the popup box; other types only log the failure.
  if (type == "NoviceTask") sdk::PopupBoxModel::Instance().Show(nullptr);
}

void SDKDemoExtendsLifeListener::OnDestroy() {
  SDKDemoLifeListener::OnDestroy();
  // Continues the chain that InitExtends() starts: when the sign-in view is destroyed, the daily
  // task's guide view follows.
  if (type == "sign_in") ext::DailyTaskModel::Instance().ShowGuideView(nullptr);
}

// The position is the language index: the dropdown passes it to ChangeLanguages() and is preset
// from the number stored under LanguagesKey. Moving or removing an entry would make the later ones
// pick another language. The repeated Spanish entry fills three separate indices, so it must not
// be merged into one.
const std::vector<std::string>& ADController::languagesTips() {
  static const std::vector<std::string> tips = {"默认", "俄语", "菲律宾语", "韩语", "马来语", "葡萄牙语",
                                                "日语", "泰语", "西班牙语", "西班牙语", "西班牙语", "印尼语",
                                                "越南语", "中文", "印地语", "英文"};
  return tips;
}

ADController* ADController::Instance() { return instance.get(); }

bool ADController::HasHandler(const std::string& handler) { return Handlers().count(handler) != 0; }

// True means only that the handler was called. Many handlers just start a request, whose outcome
// arrives later in a callback.
bool ADController::Call(const std::string& handler) {
  auto it = Handlers().find(handler);
  if (it == Handlers().end()) {
    engine::log::Error("test panel: no handler \"" + handler + "\"");
    return false;
  }
  (this->*(it->second))();
  return true;
}

void ADController::Awake() {
  instance = this;
  engine::GameObject* root = gameObject();
  offlineInternal = Named<engine::InputField>(root, "offlineInternal");
  prdidInput = Named<engine::InputField>(root, "prdidInput");
  versionInput = Named<engine::InputField>(root, "versionInput");
  countryInput = Named<engine::InputField>(root, "countryInput");
  debugToggle = Named<engine::Toggle>(root, "debugToggle");
  newAccountToggle = Named<engine::Toggle>(root, "newAccountToggle");
  languagesDropdown = Named<engine::Dropdown>(root, "languagesDropdown");
  userIdText = Named<engine::Text>(root, "userIdText");
  feature = root->FindDeep("feature");
  AchievementView = root->FindDeep("AchievementView");
  cashTxt = Named<engine::Text>(root, "cashTxt");
  coinTxt = Named<engine::Text>(root, "coinTxt");
  diamondTxt = Named<engine::Text>(root, "diamondTxt");
  currentCoinTxt = Named<engine::Text>(root, "currentCoinTxt");
}

void ADController::Start() {
  // The balance listeners are registered outside the panel, so their handles are kept for
  // OnDestroy(), and the lambdas go through this Ref instead of capturing a bare pointer.
  engine::Ref<ADController> self(this);
  currencyListener_ = sdk::ScoreInfoSys::scoreSyncListener.AddListener([self](const std::string& code, double amount) {
    if (ADController* p = self.get()) p->CurrencyUpdate(code, amount);
  });
  diamondListener_ = sdk::PlayerInfo::scoreSyncListener.AddListener([self](double amount, double bonus) {
    if (ADController* p = self.get()) p->DiamondCurrencyUpdate(amount, bonus);
  });
  coinListener_ = ext::QXCurrencyMallModel::scoreSyncListener.AddListener([self](double amount) {
    if (ADController* p = self.get()) p->CoinCurrencyUpdate(amount);
  });
  if (engine::InputField* f = offlineInternal.get())
    f->onEndEdit.AddListener([](const std::string& text) {
      int value = 0;
      // The whole text has to be an integer. from_chars alone would accept "12a" as 12, so the end
      // of parsing is compared with the end of the text; empty text or a number too large for int
      // fails through ec.
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec == std::errc() && end == text.data() + text.size()) {
        engine::log::Debug("输入的离线宝箱时间是" + std::to_string(value));
      } else {
        engine::log::Error("输入的离线宝箱时间格式有错，请输入整数！");
        sdk::QXToastView::Show("输入的离线宝箱时间格式有错，\n请输入整数！", false, 2);
      }
    });
  sdk::LoginConfig config = sdk::LoginConfig::Current();
  if (engine::InputField* f = prdidInput.get()) {
    f->SetTextWithoutNotify(config.prdid);
    f->onEndEdit.AddListener([](const std::string& text) {
      // Written to Settings, because the local config is only a copy that ends with Start(). The
      // version field and the debug toggle do the same under their own keys.
      engine::Settings::Set("sdk.loginConfig.prdid", engine::json::Json(text));
      engine::log::Debug("<color=#00FF00>修改prdid</color>为：" + Plain(text));
    });
  }
  if (engine::InputField* f = versionInput.get()) {
    f->contentType = engine::InputField::ContentType::IntegerNumber;
    f->SetTextWithoutNotify(config.cversion);
    f->onEndEdit.AddListener([](const std::string& text) {
      engine::Settings::Set("sdk.loginConfig.cversion", engine::json::Json(text));
      engine::log::Debug("<color=#00FF00>修改版本</color>为：" + Plain(text));
    });
  }
  if (engine::InputField* f = countryInput.get())
    f->onEndEdit.AddListener([self](const std::string& text) {
      // Only remembered here; the request goes out when ChangeCountryCode() is called.
      if (ADController* p = self.get()) p->countryCode = text;
    });
  if (engine::Toggle* t = debugToggle.get()) {
    // Set without notification, so that showing the current state does not count as a user's
    // change. The new-account toggle and the language dropdown below are preset in the same way.
    t->SetIsOnWithoutNotify(config.isDebug);
    t->onValueChanged.AddListener([](bool on) { engine::Settings::Set("sdk.loginConfig.isDebug", engine::json::Json(on)); });
  }
  if (engine::Toggle* t = newAccountToggle.get()) {
    t->SetIsOnWithoutNotify(sdk::PlatformUtilDefault::IsNewUser);
    t->onValueChanged.AddListener([](bool on) { sdk::PlatformUtilDefault::IsNewUser = on; });
  }
  if (engine::Dropdown* d = languagesDropdown.get()) {
    d->ClearOptions();
    d->AddOptions(languagesTips());
    d->SetValueWithoutNotify(engine::KeyValueStore::GetInt(LanguagesTool::LanguagesKey));
    d->onValueChanged.AddListener([](int index) { LanguagesTool::Ins().ChangeLanguages(index); });
  }
  ext::QXCurrencyMallModel::SetGameLevel(100);
}

void ADController::OnDestroy() {
  sdk::ScoreInfoSys::scoreSyncListener.RemoveListener(currencyListener_);
  sdk::PlayerInfo::scoreSyncListener.RemoveListener(diamondListener_);
  ext::QXCurrencyMallModel::scoreSyncListener.RemoveListener(coinListener_);
  // If another panel has run Awake() since, the Ref points to that one and must stay. It is
  // cleared only when it still names this panel or already reads as empty.
  if (instance.get() == this || !instance) instance.reset();
}

void ADController::SDKInit() {
  // The loading view goes up before the login and comes down on either outcome: in OnLoggedIn()
  // after a success, or in the failure callback.
  sdk::QXSDKCommon::ShowLoading();
  engine::Ref<ADController> self(this);
  sdk::QXSDK::SDKInit(
      [self](const sdk::LoginInfo&) {
        if (ADController* p = self.get()) p->OnLoggedIn();
      },
      [] { sdk::QXSDKCommon::HideLoading(); }, true);
}

namespace {
// Takes the Ref by value, so the coroutine keeps its own copy while it is suspended. The panel may
// be destroyed during that frame, which is why it is tested after the wait and not before.
engine::Routine InitExtendsNextFrame(engine::Ref<ADController> self) {
  co_await engine::NextFrame{};
  if (ADController* p = self.get()) p->InitExtends();
}
}  // namespace

void ADController::OnLoggedIn() {
  // The new-user flag served for the login just finished, so it is switched off for the next one.
  // The toggle follows without notification because the flag is already set.
  sdk::PlatformUtilDefault::IsNewUser = false;
  if (engine::Toggle* t = newAccountToggle.get()) t->SetIsOnWithoutNotify(false);
  sdk::QXSDKCommon::HideLoading();
  // InitExtends() is only queued: it waits for the next frame, so the entrances below are
  // refreshed and the three Show() calls made before the sign-in view is requested.
  StartRoutine(InitExtendsNextFrame(engine::Ref<ADController>(this)));
  if (engine::GameObject* a = gameObject()->FindDeep("AchievementEntrance"))
    a->SetActive(sdk::QXSDK::SceneEntrance(sdk::SceneType::Achievement));
  // The argument includes inactive children, so an entrance hidden before the login is refreshed
  // too.
  for (sdk::QXEntrance* entrance : gameObject()->GetComponentsInChildren<sdk::QXEntrance>(true)) entrance->FlushUI();
  if (engine::Text* t = userIdText.get(); t && sdk::FrameConst::loginInfo) {
    const sdk::AccountDto& a = sdk::FrameConst::loginInfo->accountDto;
    t->SetText("UserId: " + std::to_string(a.userId) + " 国家：" + a.countryCode);
  }
  ext::QXPopUpAdModel::Instance().Show(nullptr);
  ext::QXAnnounceModel::Instance().Show(nullptr);
  ext::QXWeMediaAdModel::Instance().Show(nullptr);
  // The refresh above can show or hide entries, so the feature area is laid out again at once.
  if (engine::GameObject* f = feature.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*f);
}

void ADController::RequireATT() {
  sdk::QXSDK::RequestIDFA([](const std::string&) {});
}

// Needs a logged-in user with an id of at least 1 and a country typed into the field; without
// either it logs the reason and sends nothing. When the server accepts the change, the local
// account is updated and the panel logs in again.
void ADController::ChangeCountryCode() {
  std::int64_t userId = sdk::FrameConst::loginInfo ? sdk::FrameConst::loginInfo->accountDto.userId : 0;
  if (userId < 1) {
    engine::log::Debug("<color=#FF0000>修改国家失败</color> userId 为空");
    return;
  }
  if (countryCode.empty()) {
    engine::log::Debug("<color=#FF0000>修改国家失败</color> 国家为空");
    return;
  }
  // A copy for the callback: the field can be edited while the request is under way, and the
  // account must receive the country that was sent.
  std::string country = countryCode;
  engine::Ref<ADController> self(this);
  sdk::SDKTool::Query query = {{"pw", engine::Settings::GetString("devtools.assistPassword")},
                               {"userId", std::to_string(userId)},
                               {"country", country}};
  const std::string failPrefix = "<color=#FF0000>修改国家失败</color> 返回结果=";
  sdk::SDKTool::Start(sdk::SDKTool::SendGetRequest(
      sdk::FrameConst::AccountServerHost() + "/api/assist/update_country", query,
      [self, country, failPrefix](const std::string& reply) {
        auto [code, msg] = Envelope(reply);
        if (code != 0) {
          sdk::QXSDKCommon::HideLoading();
          engine::log::Debug(failPrefix + msg);
          return;
        }
        // The login data is tested again because the reply comes later. The update does not need
        // the panel; only the new login after it does.
        if (sdk::FrameConst::loginInfo) sdk::FrameConst::loginInfo->accountDto.countryCode = country;
        engine::log::Debug("<color=#FF0000>修改国家成功</color> =" + Plain(country));
        if (ADController* p = self.get()) p->SDKInit();
      },
      [failPrefix](const std::string& error) { engine::log::Debug(failPrefix + error); }));
}

namespace {
// A template, so that entrance classes can be refreshed alike as long as each has a FlushUI().
// Inactive icons are included.
template <class Icon>
void FlushIcons(engine::GameObject* root) {
  for (Icon* icon : root->GetComponentsInChildren<Icon>(true)) icon->FlushUI();
}
}  // namespace

void ADController::InitExtends() {
  // The two FlushAll() calls are static and take no panel, while the FlushIcons() calls refresh
  // only icons below this object. The sign-in view comes last, and its listener carries the flow
  // on when that view is destroyed.
  ext::QXExtendsEntrance::FlushAll();
  ext::QXChristmasTaskEntrance::FlushAll();
  engine::GameObject* root = gameObject();
  FlushIcons<ext::QXBonusPoolEntrance>(root);
  FlushIcons<ext::QXDailyBonusEntrance>(root);
  FlushIcons<ext::QXOldInvitedEntrance>(root);
  FlushIcons<ext::QXCreditCardEntrance>(root);
  FlushIcons<ext::QXNewcomerWelfareEntrance>(root);
  sdk::SignInModel::Instance().Show(false, std::make_shared<SDKDemoExtendsLifeListener>("sign_in"));
}

void ADController::AdPlay() {
  // Each of the four callback types gets an empty action, so the map has an entry for each of them
  // while the panel itself does not react to the ad.
  sdk::AdModel::Actions actions;
  for (auto type : {sdk::adCallbackType::loadShow, sdk::adCallbackType::loadFail, sdk::adCallbackType::close,
                    sdk::adCallbackType::playFinish})
    actions[type] = [] {};
  sdk::AdModel::Play(engine::Settings::GetString("devtools.testPlacement", "test_inter"), sdk::AdType::Interstitial,
                     sdk::BannerType::size_smart, actions);
}

void ADController::ShowApplovinAdConfig() {
  sdk::PlatformUtil::GetInstance().ShowMediationDebugger();
  // Both times in the log line come from this one reading, so they differ only by the time zone.
  sdk::SdkDateTime now = sdk::TimeMgr::Instance().NowTime();
  engine::log::Debug("服务器时间 " + now.ToString() + " 本地时间 " + now.UtcToLocal().ToString());
}

void ADController::OpenRateGuide() { sdk::RateGuideModel::OpenRateGuide(); }

void ADController::ReportEvent() {
  sdk::TrackModel::ReportEvent(
      "test", {{"test", "0000"}}, [] { engine::log::Debug("ReportEvent success"); },
      [] { engine::log::Debug("ReportEvent fail"); });
}

void ADController::ReportUserProfile() {
  sdk::TrackModel::ReportUserProfile(
      {{"name", "QA"}}, [] { engine::log::Debug("ReportUserProfile success"); },
      [] { engine::log::Debug("ReportUserProfile fail"); });
}

void ADController::UploadTransformInfo() {
  // clickLabel is JSON held as text inside the JSON body. The label is therefore dumped to a
  // string first, and dumping the body then escapes its quotes.
  engine::json::Json label = {{"inviteCode", engine::Settings::GetString("devtools.testInviteCode")}, {"inviteType", "2"}};
  engine::json::Json body = {
      {"data", {{"clickLabel", engine::json::Dump(label)}, {"network", "invite"}, {"trackerName", "invite"}}}};
  Post(sdk::FrameConst::AttributionServerHost() + "/internal/adjust/clientAttribution", engine::json::Dump(body),
       "<color=#FF0000>上报归因信息失败</color> 返回结果=", [] {
         // Read when the reply arrives, not when the request is sent. Without a login a default
         // AccountDto takes its place, so the line can still be written.
         const sdk::AccountDto a = sdk::FrameConst::loginInfo ? sdk::FrameConst::loginInfo->accountDto : sdk::AccountDto{};
         engine::log::Debug("<color=#0000FF>上报归因信息成功</color>deviceId=" + a.deviceId +
                            " userId=" + std::to_string(a.userId));
       });
}

void ADController::GetCoinConfigList() {
  sdk::ScoreSysModel::GetCoinConfigList([](const std::vector<sdk::PivraSdkCoinConfig>& list) {
    for (const auto& c : list) engine::log::Debug(c.sysCode + " = " + c.configName);
  });
}

void ADController::GetUserCoinInfo() {
  auto currencies = Currencies();
  // The code below reads entries 0 and 1, so a shorter list ends here before a request is sent.
  // The two requests are independent and their replies can come in either order.
  if (currencies.size() < 2) {
    engine::log::Error("test panel: two currencies are needed in the SDK configuration's currencyConfig");
    return;
  }
  engine::Ref<ADController> self(this);
  sdk::ScoreSysModel::GetUserCoinInfo(currencies[0].sysCode, [self](const sdk::PivraSdkCoinModel& m) {
    if (ADController* p = self.get(); p && p->coinTxt) p->coinTxt->SetText(Amount(m.coin));
  });
  sdk::ScoreSysModel::GetUserCoinInfo(currencies[1].sysCode, [self](const sdk::PivraSdkCoinModel& m) {
    if (ADController* p = self.get(); p && p->cashTxt) p->cashTxt->SetText(Amount(m.coin));
  });
}

namespace {
// An empty result has already been logged here, so the callers simply do nothing.
std::optional<std::string> FirstCurrency() {
  auto currencies = Currencies();
  if (currencies.empty()) {
    engine::log::Error("test panel: no currency in the SDK configuration's currencyConfig");
    return std::nullopt;
  }
  return currencies[0].sysCode;
}
}  // namespace

void ADController::GenerateCoinSysCode() {
  if (auto code = FirstCurrency()) sdk::ScoreSysModel::GenerateCoinSysCode(*code);
}

void ADController::GetUserCoinInfoSysCode() {
  if (auto code = FirstCurrency())
    sdk::ScoreSysModel::GetUserCoinInfoSysCode(*code, "10220",
                                               [](const std::string& reply) { engine::log::Debug("config = " + reply); });
}

void ADController::AddUserScore() {
  if (auto code = FirstCurrency()) sdk::ScoreSysModel::AddUserScore(*code, "10220", "add score", 1000);
}

// As the panel always did: the deduction code travels through the add operation.
void ADController::SubUserScore() {
  if (auto code = FirstCurrency()) sdk::ScoreSysModel::AddUserScore(*code, "10074", "add score", 1000);
}

void ADController::AddCurrencyCoin() {
  sdk::EnterSDKConfigManager::Instance().GetConfig([](const sdk::QXEnterSdkConfig* config) {
    // With needCustomCoin at 1 the coin is requested through CustomCoinModel, under the loading
    // view. With another value, or a null configuration, the rate is added to the game coins
    // directly: a balance of 500 and a rate of 100 are set to 600.
    if (config && config->needCustomCoin == 1) {
      sdk::QXSDKCommon::ShowLoading();
      sdk::CustomCoinModel::ReqAddCoin([](double) { sdk::QXSDKCommon::HideLoading(); });
      return;
    }
    ext::QXCurrencyMallModel::SetGameCoin(ext::QXCurrencyMallModel::GameCoin() +
                                          ext::QXCurrencyMallModel::GameCoinRate());
  });
}

void ADController::withdrawAccountTest() {
  // Sends an empty body and passes no success action, so a good reply leaves no line in the log
  // and only a failure shows.
  Post(sdk::FrameConst::PayServerHost() + "/api/withdraw_account", "", "<color=#FF0000>绑定提现信息失败</color> 返回结果=");
}

// In these openers a Listener() logs the scene's show, open, fail, hide and destroy events under
// its name; with nullptr the panel logs none of them.
void ADController::OpenSignInView() { sdk::SignInModel::Instance().Show(false, nullptr); }
void ADController::OpenTurntable() { sdk::TurntableModel::Instance().Show(Listener("Turntable")); }
void ADController::OpenSlot() { sdk::SlotModel::Instance().Show(Listener("Slot")); }
void ADController::OpenScratchCard() { sdk::ScratchCardModel::Instance().Show(Listener("ScratchCard")); }
void ADController::OpenOfflineBox() { sdk::OfflineBoxModel::Instance().Show(nullptr); }
void ADController::OpenPopupBox() { sdk::PopupBoxModel::Instance().ShowWithoutLoading(Listener("PopupBox")); }
void ADController::OpenFloatBox() {
  sdk::FloatModel::Instance().Show({{-4, 0, 0}, {-1.5f, 2, 0}, {0.5f, 0, 0}, {2.24f, 1, 0}, {4, 0, 0}}, nullptr);
}
void ADController::OpenBubbleBox() { sdk::BubbleModel::Instance().Show(engine::Vec3{0, 1, 0}, nullptr); }

// One finished level is passed on to three separate places: the Christmas task, the newcomer
// welfare data and the player's level. Leaving one out would let their progress drift apart.
void ADController::AddLevel() {
  ext::QXChristmasTaskModel::Instance().AddChristmasTaskLevel();
  sdk::PlayerInfo::AddNewcomerWelfareData(sdk::PlayerInfo::NewcomerWelfareTaskType::game_level, 1);
  sdk::PlayerInfo::SetGameLevel(sdk::PlayerInfo::GameLevel() + 1);
}

void ADController::OpenNewcomerGuide() {
  ext::QXNewcomerWelfareModel::Instance().Show(Listener(std::string(ext::ExtendsSceneTypeName(ext::ExtendsSceneType::NewcomerWelfare))));
}

void ADController::OpenNoviceTask() {
  ext::NoviceTaskModel::Instance().Show(std::make_shared<SDKDemoExtendsLifeListener>("NoviceTask"));
}

void ADController::WithdrawPageBtn() { ext::QXLuckyDrawPhoneModel::Instance().Show(nullptr); }

// Boxes are numbered from 1 and start over after the last. With 5 steps, level 0 gives box 1,
// level 4 gives box 5 and level 5 gives box 1 again. Without steps the modulo would divide by
// zero, so the number just runs on: level 7 gives 8.
int ADController::NextAchievementBox(int currentLevel, size_t steps) {
  return steps ? currentLevel % static_cast<int>(steps) + 1 : currentLevel + 1;
}

// The box just claimed, for a level that already counts it. With 5 steps, level 3 gives box 3 and
// level 6 gives box 1; level 5 leaves remainder 0, which means the last box, 5. This matches
// NextAchievementBox() one level earlier: level 4 also gave 5.
int ADController::ClaimedAchievementBox(int currentLevel, size_t steps) {
  int n = steps ? currentLevel % static_cast<int>(steps) : 0;
  return n == 0 ? static_cast<int>(steps) : n;
}

void ADController::OpenAchievement() {
  engine::Ref<ADController> self(this);
  sdk::AchievementModel::Instance().GetData(
      true,
      [self](const sdk::YRData_Achievement& data) {
        sdk::AchievementModel::Instance().AdClick();
        engine::log::Debug("<color=#00FF00>成就配置</color> 下一个宝箱是第" +
                           std::to_string(NextAchievementBox(data.ads.currentLevel, data.config.scores.size())) + "个宝箱");
        ADController* p = self.get();
        if (engine::GameObject* view = p ? p->AchievementView.get() : nullptr) {
          // Both steps are needed: the view may still be inactive, and after ReachAchievement() it
          // is active but scaled down to 0.
          view->SetActive(true);
          engine::tween::DOScale(view->transform(), 1.0f, 0.1f);
        }
      },
      [](const std::string& error) { engine::log::Debug("<color=#FF0000>成就配置失败</color> " + error); });
}

void ADController::ReachAchievement() {
  // The ad's success is reported before the reward is requested.
  sdk::AchievementModel::Instance().AdSuccess();
  engine::Ref<ADController> self(this);
  sdk::AchievementModel::Instance().ReachReward(
      true,
      [self](const sdk::YRData_Achievement& data) {
        engine::log::Debug("<color=#00FF00>成就奖励</color> 领取第" +
                           std::to_string(ClaimedAchievementBox(data.ads.currentLevel, data.config.scores.size())) +
                           "个宝箱");
        ADController* p = self.get();
        // Only shrinking the view needs the panel; the settlement below is shown even if the panel
        // has gone in the meantime.
        if (engine::GameObject* view = p ? p->AchievementView.get() : nullptr)
          engine::tween::DOScale(view->transform(), 0.0f, 0.1f);
        sdk::SettlementModel::Show(static_cast<const sdk::YRDataCommon&>(data), sdk::SceneType::Achievement,
                                   Listener("Achievement"));
      },
      [](const std::string& error) { engine::log::Debug("<color=#FF0000>成就奖励失败</color> " + error); });
}

// Only the first two configured currencies have a text here. An update for another code, or one
// that comes while the list is empty, changes nothing.
void ADController::CurrencyUpdate(const std::string& sysCode, double amount) {
  auto currencies = Currencies();
  if (!currencies.empty() && sysCode == currencies[0].sysCode && cashTxt) cashTxt->SetText(Amount(amount));
  else if (currencies.size() > 1 && sysCode == currencies[1].sysCode && coinTxt) coinTxt->SetText(Amount(amount));
}

// The listener also delivers a bonus, which is left unnamed because only the amount is shown.
void ADController::DiamondCurrencyUpdate(double amount, double) {
  if (diamondTxt) diamondTxt->SetText(Amount(amount));
}

void ADController::CoinCurrencyUpdate(double amount) {
  if (currentCoinTxt) currentCoinTxt->SetText(Amount(amount));
}

// Checks the wiring once at the start, so a misspelt handler shows up in the log at once and not
// at the first click. It needs a Button on the same object, a panel on this object or above it,
// inactive ones included, and a name in the handler table.
void ADControllerButton::Start() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  ADController* panel = gameObject()->GetComponentInParent<ADController>(true);
  if (!button || !panel || !ADController::HasHandler(handler)) {
    engine::log::Error("test panel button " + gameObject()->name() + " has no handler \"" + handler + "\"");
    return;
  }
  // The click listener captures a Ref to the panel and a copy of the name, not this component, so
  // a click after the panel is destroyed does nothing.
  engine::Ref<ADController> ref(panel);
  std::string name = handler;
  button->onClick.AddListener([ref, name] {
    if (ADController* p = ref.get()) p->Call(name);
  });
}
