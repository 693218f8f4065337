#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "reward_sdk/core/records/SDKViewLifeListener.h"

namespace engine {
class Dropdown;
class GameObject;
class InputField;
class Text;
class Toggle;
}  // namespace engine

// Logs every life event of an SDK scene view that the test panel opens.
class SDKDemoLifeListener : public Drelmo::Sorvik::QXSDK::SDKViewLifeListener {
 public:
  explicit SDKDemoLifeListener(std::string type) : type(std::move(type)) {}
  std::string type;
  void OnShow() override;
  void OnOpen() override;
  void OnFail(const std::string& error) override;
  void OnHide() override;
  void OnDestroy() override;
};

// The same for extension pages; a failed "NoviceTask" page opens the pop-up box instead, and the end of the
// "sign_in" page asks for the daily task's guide.
class SDKDemoExtendsLifeListener : public SDKDemoLifeListener {
 public:
  using SDKDemoLifeListener::SDKDemoLifeListener;
  void OnFail(const std::string& error) override;
  void OnDestroy() override;
};

// The SDK test panel: a page of buttons, inputs and toggles that drives the reward SDK by hand against the
// stand-in. Each button names its handler in the template ("ADControllerButton" with "handler"); the fields are
// found by name under the panel.
class ADController : public engine::Component {
 public:
  engine::Ref<engine::InputField> offlineInternal, prdidInput, versionInput, countryInput;
  engine::Ref<engine::Toggle> debugToggle, newAccountToggle;
  engine::Ref<engine::Dropdown> languagesDropdown;
  engine::Ref<engine::Text> userIdText;
  engine::Ref<engine::GameObject> feature;
  engine::Ref<engine::GameObject> AchievementView;
  std::string countryCode;
  engine::Ref<engine::Text> cashTxt, coinTxt, diamondTxt, currentCoinTxt;

  static const std::vector<std::string>& languagesTips();
  static ADController* Instance();

  // Runs the handler of that name; false (and an error logged) for a name the panel does not have.
  bool Call(const std::string& handler);
  static bool HasHandler(const std::string& handler);

  void SDKInit();
  void RequireATT();
  void ChangeCountryCode();
  void InitExtends();
  void AdPlay();
  void ShowApplovinAdConfig();
  void OpenRateGuide();
  void ReportEvent();
  void ReportUserProfile();
  void UploadTransformInfo();
  void GetCoinConfigList();
  void GetUserCoinInfo();
  void GenerateCoinSysCode();
  void GetUserCoinInfoSysCode();
  void AddUserScore();
  void SubUserScore();
  void AddCurrencyCoin();
  void withdrawAccountTest();
  void OpenSignInView();
  void OpenTurntable();
  void OpenSlot();
  void OpenScratchCard();
  void OpenOfflineBox();
  void OpenPopupBox();
  void OpenFloatBox();
  void OpenBubbleBox();
  void AddLevel();
  void OpenNewcomerGuide();
  void OpenNoviceTask();
  // The lucky draw page (the button keeps its name).
  void WithdrawPageBtn();
  void OpenAchievement();
  void ReachAchievement();
  // The box number the achievement logs name: the next one after a fetch, the claimed one after a claim.
  static int NextAchievementBox(int currentLevel, size_t steps);
  static int ClaimedAchievementBox(int currentLevel, size_t steps);

  void CurrencyUpdate(const std::string& sysCode, double amount);
  void DiamondCurrencyUpdate(double amount, double bonus);
  void CoinCurrencyUpdate(double amount);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLoggedIn();
  int currencyListener_ = 0, diamondListener_ = 0, coinListener_ = 0;
};

// Put on a test panel button: binds its click to the panel handler named "handler".
class ADControllerButton : public engine::Component {
 public:
  std::string handler;

 protected:
  void Start() override;
};
