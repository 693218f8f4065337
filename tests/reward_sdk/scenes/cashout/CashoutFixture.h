#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Probes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/scenes/SceneViews.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

// The cash-out endpoints (URL suffixes) and a plain success reply.
namespace cashout_paths {
inline constexpr const char* kApply = "/api/game/withdraw/apply";
inline constexpr const char* kBind = "/api/withdraw_account/bind";
inline constexpr const char* kAccounts = "/api/withdraw_account";
inline constexpr const char* kBindEmail = "/api/account/bindEmail";
inline constexpr const char* kRecords = "/api/pointsWithdraw/withdrawRecord";
inline constexpr const char* kOk = R"({"code":0,"msg":"","data":{}})";
}  // namespace cashout_paths

// The view fixture with the packed withdraw views registered, a logged-in player of a currency and helpers to
// answer the recorded requests by path.
class CashoutFixture : public SdkViewFixture {
 protected:
  void SetUp() override {
    SdkViewFixture::SetUp();
    sdk::InstallSceneViews();
    sdk::QXWithdrawUtils::ResetForTest();
  }
  void TearDown() override {
    sdk::QXWithdrawUtils::ResetForTest();
    SdkViewFixture::TearDown();
  }

  void LogInAs(const std::string& currency, const std::string& email = "") {
    sdk::LoginInfo info;
    info.accountDto.currency = currency;
    info.accountDto.email = email;
    sdk::FrameConst::SetLoginInfo(info);
    sdk::FrameConst::SetAdHeader(R"({"prdId":"18","deviceId":"d1"})");
  }
  static std::shared_ptr<sdk::QXWithdrawInfo> Request(double amount = 1, sdk::QXWithdrawType type =
                                                          sdk::QXWithdrawType::new_lucky_wheel, int id = 1) {
    auto info = std::make_shared<sdk::QXWithdrawInfo>();
    info->amount = amount, info->type = type, info->id = id;
    return info;
  }
  void RunSeconds(double seconds) {
    double end = engine.clock().time() + seconds;
    while (engine.clock().time() < end) engine.StepFrames(1);
  }
  // Requests sent to a path (a suffix of the URL), in order.
  std::vector<size_t> SentTo(const std::string& path) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < sent.size(); ++i) {
      const std::string& url = sent[i].request.url;
      if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0) out.push_back(i);
    }
    return out;
  }
  // Answers the last request to `path` with an envelope (or a raw body).
  void Reply(const std::string& path, const std::string& body, int status = 200, const std::string& error = "") {
    auto list = SentTo(path);
    ASSERT_FALSE(list.empty()) << "nothing sent to " << path;
    Answer(list.back(), status, body, error);
  }
  // A record list reply of one business code holding `beans` (a JSON array of records).
  static std::string RecordsReply(const std::string& beans = "[]") {
    return R"({"code":0,"data":{"amountTotal":"0","beanList":)" + beans + R"(,"currency":"IDR","symbol":"Rp"}})";
  }
  // One record of `amount` (text) paid on `channel`.
  static std::string Bean(const std::string& amount, const std::string& channel) {
    return R"({"amount":")" + amount + R"(","ctime":"2026-12-27 10:00:00","transferStatus":0,"withdrawType":")" +
           channel + R"("})";
  }
  // Lets an apply's 1 s wait run, its records read answered with `beans`.
  void PassApplyWait(const std::string& beans = "[]") {
    engine.StepFrames(1);
    Reply(cashout_paths::kRecords, RecordsReply(beans));
    RunSeconds(1.1);
  }
  std::string ToastText() const {
    auto* t = sdk::QXToastView::Instance.get();
    return t && t->running && t->contentText ? t->contentText->text() : "";
  }
  static std::string Text(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }
  // Events sent to the Android layer: name and values.
  std::vector<std::pair<std::string, nlohmann::json>> Events() const {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& call : layer->CallsOf("reportEvent")) {
      std::string name;
      nlohmann::json values = nlohmann::json::object();
      for (const auto& arg : call.args) {
        const auto* text = std::get_if<std::string>(&arg);
        if (!text) continue;
        if (!text->empty() && text->front() == '{') values = nlohmann::json::parse(*text, nullptr, false);
        else if (name.empty()) name = *text;
      }
      out.emplace_back(name, values);
    }
    return out;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : Events()) out.push_back(e.first);
    return out;
  }
  // Taps an object of the live scene through the real raycaster.
  bool TapPath(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    if (!o) {
      ADD_FAILURE() << "no object " << path;
      return false;
    }
    std::string error;
    bool ok = engine::ProbeHooks().tapObject(*o, error);
    if (!ok) ADD_FAILURE() << "tap " << path << ": " << error;
    engine.StepFrames(1);
    return ok;
  }
  void Type(engine::GameObject* root, const std::string& path, const std::string& text) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    auto* input = o ? o->GetComponent<engine::InputField>() : nullptr;
    ASSERT_NE(input, nullptr) << path;
    input->SetText(text);
  }
  static bool Active(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    return o && o->activeInHierarchy();
  }
  static std::string Shown(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  engine::GameObject* CommonView(sdk::SceneCommonType type) {
    return sdk::SDKUIManager::Instance().GetCommonView(type);
  }
};
