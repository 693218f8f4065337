#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/component/IComponent.h"
#include "frame/tables/TableGuide.h"

class GuideManagerComponent;

struct GuideType {
  enum class TriggerType { None = 0, FirstEnterGame = 1, UpgradeLvl = 2, OpenWindow = 3, CloseWindow = 4, ErrorClick = 5 };
  enum class HandleType { None = 0, Talk = 1, Click = 2, WaitTime = 3, Talk_Two = 4, Drag = 5, ErrorClick = 6 };
};

// One guide: its steps are its table rows in table order.
struct Guide {
  int id = 0;
  std::vector<TableGuide> steps;
};

// Handles a step: clears the marks and logs; steps mark their objects through SetGuidingGo.
class GuideHandler {
 public:
  explicit GuideHandler(GuideManagerComponent* m);
  void HandleGuide(const TableGuide& gStep);
  void StartWaitToDo(const std::string& _sec, std::function<void()> func);
  engine::GameObject* SetGuidingGo(const std::string& winName, const std::string& path, bool isSetGuideGo);
  engine::GameObject* SetGuidingGo2(const std::string& winName, const std::string& path, bool isSetGuideGo);
  void SetGuidingGo(engine::GameObject* go);
  engine::GameObject* GetWindowGo(const std::string& winName, const std::string& path);

  GuideManagerComponent* manager;
  std::vector<std::string> talkString, _talkString, posStr;

 private:
  engine::GameObject* Find(const std::string& winName, const std::string& path, bool logWindow);
};

// Matches events against the guides' triggers and completes steps.
class GuideTrigger {
 public:
  explicit GuideTrigger(GuideManagerComponent* m) : manager(m) {}
  void CheckTriggerGuide(GuideType::TriggerType triggerType, const std::string& trigger1, const std::string& trigger2);
  void HandleTrigger(GuideType::HandleType ht);
  GuideManagerComponent* manager;
};

struct GuideExtendsWrap {
  static inline GuideHandler* handle = nullptr;
  static void Handle(GuideType::HandleType, GuideManagerComponent*, const TableGuide&) {}
  // Every game window but the main one closes.
  static void CloseAllWindow();
};

// The table-driven guide engine (guides from TableGuide). When it starts it installs the click layer's hooks,
// which let every tap through while no guide marks an object; Init loads the table and listens to the events.
class GuideManagerComponent : public IComponent {
 public:
  static GuideManagerComponent* Instance() { return instance_.get(); }

  void Init(bool _isTriggerOnce);
  bool IsGuiding() const { return curGuideId > 0; }
  bool CanSuperEven() const { return curGuideId <= 0; }
  static std::string SAVE_KEY_ID();
  static std::string SAVE_KEY_STEP();
  bool IsTrigged(int guideId) const;
  void TokenTrigged(int guideId);
  void StopGuide();
  void HideGuideWindow();
  bool CheckContinueGuide();
  std::optional<TableGuide> GetCurGuide() const;
  void StartGuide(std::optional<TableGuide> gstep = std::nullopt);
  void StartGuide(int gId, int step);
  std::optional<TableGuide> GetGuideStep(int id, int step) const;
  GuideType::HandleType GetCurGuideType() const;
  void CheckTriggerGuide(GuideType::TriggerType tt, const std::string& t1, const std::string& t2);
  void CheckToNext();
  void ToNext();
  void CheckTriggerToNext();
  std::optional<TableGuide> GetNext() const;
  const Guide* GetGuide(int id) const;
  void Save();
  engine::GameObject* GetGuideWindow(const std::string& winName) const;

  engine::Ref<engine::GameObject> guildingGo, guildingGo2, target, target2;
  int curGuideId = 0;
  int curStep = 0;
  std::map<int, Guide> guides;
  std::vector<int> guideOrder;  // ids by first appearance in the table
  bool isTriggerOnce = true;
  std::optional<std::map<int, int>> guideStatus;
  std::string guideStatusKey = "guideStatus";
  bool isTips = false;
  std::unique_ptr<GuideHandler> handler;
  std::unique_ptr<GuideTrigger> trigger;
  bool isPointDown = false;
  bool isInit = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnEvent(const std::string& name, const std::any& payload);
  static inline engine::Ref<GuideManagerComponent> instance_;
};
