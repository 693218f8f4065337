#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/remote/ConfigModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The operations hub's tab contents. Each finds its children by name under its own object.

// Activity: the operator banner (img) and its open button.
class QXOPActivityView : public engine::Component {
 public:
  engine::Ref<engine::Button> open;
  engine::Ref<engine::Image> img;
  std::string _clickUrl;

  void RestConfig(const QXSDK::WeMedia& media);
  // "WeMedia_click", then the link through the device's URL rules (a refused link is logged).
  void OnOpenClick();

 protected:
  void Awake() override;
};

// Announce: the announcement text (des).
class QXOPAnnounceView : public engine::Component {
 public:
  engine::Ref<engine::Text> des;
  void RestConfig(const QXSDK::QXPopUpAnnounceConfig& config);

 protected:
  void Awake() override;
};

// QA: q0-q4 open the answer panel (AnswerObj with sendMall, close, desText, questionText, mailText); q5 mails
// the contact address. The guards share the FAQ pages' quota.
class QXOPQAView : public engine::Component {
 public:
  bool _showingEmail = false;
  bool showingEmail = false;
  int questionIndex = 0;
  engine::Ref<engine::GameObject> AnswerObj;
  engine::Ref<engine::Text> desText, questionText, mailText;

  void OpenAnswer(int index);
  void SetAnswer(int index);
  void SendMall();
  void CloseAnswer();

 protected:
  void Awake() override;
  void Start() override;
};

// Redeem: the code input (codeInput) and its button (btn).
class QXOPRedeemView : public engine::Component {
 public:
  engine::Ref<engine::InputField> codeInput;
  engine::Ref<engine::Button> btn;

  void OnRedeemClick();

 protected:
  void Awake() override;
};

struct QXOPTabs {
  // Makes the four tab components known to templates.
  static void Install();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
