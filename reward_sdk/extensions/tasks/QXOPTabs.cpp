/*
 * Fills the tabs of the operations hub and answers their buttons. Install makes the tab components
 * creatable from templates. The hub page then pushes data into the banner and announcement tabs
 * through RestConfig, while the question and redeem tabs work from their own buttons. Button
 * listeners and the redeem reply hold an engine::Ref and ask it for the view when they run, so
 * they leave the view alone once the Ref yields null.
 */
#include "reward_sdk/extensions/tasks/QXOPTabs.h"

#include "frame/language/LanguagesTool.h"
#include "frame/resources/LoadUtils.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/QXOPRedeemModel.h"
#include "reward_sdk/extensions/tasks/QXQuestionViewModel.h"
#include "reward_sdk/scenes/QXRewardView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {

// Gives null both when no child has that name and when the child lacks the component, so callers
// check before use.
template <class T>
T* Find(engine::Component& owner, const char* name) {
  engine::GameObject* o = owner.gameObject()->FindDeep(name);
  return o ? o->GetComponent<T>() : nullptr;
}
// A template without the named button is accepted: no listener is added and nothing is logged.
template <class V>
void OnClick(V& view, const char* name, void (V::*handler)()) {
  if (auto* b = Find<engine::Button>(view, name)) {
    engine::Ref<V> self(&view);
    b->onClick.AddListener([self, handler] {
      if (V* v = self.get()) (v->*handler)();
    });
  }
}
// Takes a language key, not finished text. Literal messages go to QXToastView::Show directly, as
// for an empty code.
void Toast(const std::string& key) { core::QXToastView::Show(LanguagesTool::Ins().GetTextByKey(key), false, 2); }

}  // namespace

// Later calls return at once, so the names are registered a single time.
void QXOPTabs::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("QXOPActivityView", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<QXOPActivityView>();
  });
  engine::Template::RegisterComponent("QXOPAnnounceView", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<QXOPAnnounceView>();
  });
  engine::Template::RegisterComponent("QXOPQAView", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<QXOPQAView>();
  });
  engine::Template::RegisterComponent("QXOPRedeemView", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<QXOPRedeemView>();
  });
}

// Activity

void QXOPActivityView::Awake() {
  open = Find<engine::Button>(*this, "open");
  OnClick(*this, "open", &QXOPActivityView::OnOpenClick);
}

// The page fills its tabs while it is built, before their children's own hooks ran.
void QXOPActivityView::RestConfig(const core::WeMedia& media) {
  // Awake looks up the button but not the image, so img is found here on first use and reused
  // afterwards.
  if (!img) img = Find<engine::Image>(*this, "img");
  _clickUrl = media.ClickURL;
  // An empty ShowURL leaves the image as the template has it.
  if (!media.ShowURL.empty()) LoadUtils::SetImage(media.ShowURL, img.get());
  SDKExtendsReport::Report("WeMedia_show");
}

void QXOPActivityView::OnOpenClick() {
  SDKExtendsReport::Report("WeMedia_click");
  // The link comes from configuration, so it is escaped before it enters the log line.
  if (!engine::Device::OpenURL(_clickUrl)) engine::log::Warning("link refused: " + engine::EscapeRichText(_clickUrl));
}

// Announce

void QXOPAnnounceView::Awake() {
  // RestConfig may already have found the text, in which case that Ref is kept.
  if (!des) des = Find<engine::Text>(*this, "des");
}

void QXOPAnnounceView::RestConfig(const core::QXPopUpAnnounceConfig& config) {
  if (!des) des = Find<engine::Text>(*this, "des");
  // Escaped so that markup in the announcement is shown as plain characters.
  if (engine::Text* t = des.get()) t->SetText(engine::EscapeRichText(config.content));
  // New text can change the height, so the parent is laid out now and the page does not first
  // appear with the old sizes.
  if (engine::GameObject* parent = gameObject()->parent()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

// QA

void QXOPQAView::Awake() {
  AnswerObj = gameObject()->FindDeep("AnswerObj");
  desText = Find<engine::Text>(*this, "desText");
  questionText = Find<engine::Text>(*this, "questionText");
  mailText = Find<engine::Text>(*this, "mailText");
  OnClick(*this, "sendMall", &QXOPQAView::SendMall);
  OnClick(*this, "close", &QXOPQAView::CloseAnswer);
  // The index is captured by value, so each button keeps its own number: q2 calls OpenAnswer(2). A
  // missing button is skipped.
  for (int i = 0; i <= 5; ++i)
    if (auto* q = Find<engine::Button>(*this, ("q" + std::to_string(i)).c_str())) {
      engine::Ref<QXOPQAView> self(this);
      q->onClick.AddListener([self, i] {
        if (QXOPQAView* v = self.get()) v->OpenAnswer(i);
      });
    }
}

// Hides the panel that Awake looked up; it stays hidden until a question is tapped.
void QXOPQAView::Start() { CloseAnswer(); }

void QXOPQAView::OpenAnswer(int index) {
  // Returns before the panel and questionIndex are touched, so an answer already open keeps its
  // own mail address.
  if (index == 5)
    return QXQuestionViewModel::SendSupportMail(*this, _showingEmail, QXQuestionViewModel::ContactAddress());
  if (engine::GameObject* panel = AnswerObj.get()) panel->SetActive(true);
  SetAnswer(index);
}

void QXOPQAView::SetAnswer(int index) {
  // Remembered because SendMall picks the address by the question last opened.
  questionIndex = index;
  QXQuestionViewModel::FillAnswer(index, questionText.get(), desText.get(), mailText.get());
}

void QXOPQAView::SendMall() {
  // Uses showingEmail, while q5 uses _showingEmail, so the two mail buttons have separate guards.
  QXQuestionViewModel::SendSupportMail(*this, showingEmail, QXQuestionViewModel::AnswerAddress(questionIndex));
}

void QXOPQAView::CloseAnswer() {
  if (engine::GameObject* panel = AnswerObj.get()) panel->SetActive(false);
}

// Redeem

void QXOPRedeemView::Awake() {
  codeInput = Find<engine::InputField>(*this, "codeInput");
  btn = Find<engine::Button>(*this, "btn");
  OnClick(*this, "btn", &QXOPRedeemView::OnRedeemClick);
}

void QXOPRedeemView::OnRedeemClick() {
  // Trimming comes before the empty test: "  AB12 " is sent as "AB12", while a code of blanks
  // alone becomes empty and ends here without a request.
  const std::string code = QXOPRedeemModel::Trim(codeInput ? codeInput->text() : "");
  if (code.empty()) {
    core::QXToastView::Show("Invalid Code format", false, 2);
    return;
  }
  // Shown before the request starts; both callbacks below hide it again.
  QXSDKExtends::ShowLoading();
  engine::Ref<QXOPRedeemView> self(this);
  auto reply = [self](const std::string& text) {
    QXSDKExtends::HideLoading();
    QXOPRedeemModel model;
    switch (QXOPRedeemModel::ReadReply(text, model)) {
      case QXOPRedeemModel::Outcome::Redeemed:
        Toast("Redemption_Success");
        // The tab may be gone when the reply arrives. Only clearing the input depends on it; the
        // credit below is given either way.
        if (QXOPRedeemView* v = self.get(); v && v->codeInput) v->codeInput->SetText("");
        // One positive amount is enough: addCoin 100 with addBonus 0 credits both values and opens
        // the reward view. With both at 0 the player just sees the success toast.
        if (model.addCoin > 0 || model.addBonus > 0) {
          core::PlayerInfo::Credit(model.addCoin, model.addBonus);
          core::QXRewardView::ShowView(model.addCoin, model.addBonus, false, "");
        }
        break;
      // The typed code stays in the input, so the player can correct it.
      case QXOPRedeemModel::Outcome::Refused: Toast("Redemption_Error"); break;
      case QXOPRedeemModel::Outcome::NetworkError: core::QXToastView::ShowNetworkError(); break;
    }
  };
  // A failed request can still carry a refusal in its text, so ReadFailure chooses between the
  // error toast and the network message.
  auto fail = [](const std::string& text) {
    if (QXOPRedeemModel::ReadFailure(text) == QXOPRedeemModel::Outcome::Refused)
      Toast("Redemption_Error");
    else
      core::QXToastView::ShowNetworkError();
    QXSDKExtends::HideLoading();
  };
  core::SDKTool::Start(core::SDKTool::SendPostRequest(core::FrameConst::ServerHost() + "/api/activity/redeem",
                                                      QXOPRedeemModel::Body(code), reply, fail));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
