#pragma once
#include <string>

#include "frame/windows/UI.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine
class GuideMaskComponent;

// The tutorial overlay window with a talk bubble, a pointing hand that demonstrates a tap or a drag, and a hole
// mask around a target. It is a guide window (kind UIGuide, template "UI/UIGuideTalk") and a hit-test filter:
// while isTouch is false every tap passes through it to the game below. A tap on the talk bubble closes it.
//
// References: "handWindow", "talkBG" (image), "hand1" (child "Handle" drawn on its own canvas), "mask" (the dark
// layer with the hole), "center", "centerText"; the window's canvas and GuideMaskComponent::Instance() unless the
// references "canvas" and "guideMask" name others.
class UIGuideComponent : public UI, public engine::IRaycastFilter {
 public:
  UIGuideComponent() { _UIType = ::_UIType::UIGuide; }
  static UIGuideComponent* Instance() { return instance_.get(); }
  // Opens the window, or returns the open one; none while the step tutorial's overlay holds the guide kind.
  static UIGuideComponent* Open();

  void TalkBackClick();
  void Init() {}
  void TalkWindow(bool isShow);
  void HandWindow(bool isShow);
  void SetTalkDataAndShow(const std::string& str, int type, engine::GameObject* go);
  void SetTalkDataAndShow_Two(const std::string& str, engine::Vec3 pos);
  void ShowClick(engine::GameObject* go, int type, const std::string& talkAbout);
  void InitUIMaskPanel(engine::GameObject* targetObject);
  void GuideInitMask(bool isShow, engine::GameObject* targetObject);
  engine::Vec2 GetPosition(engine::GameObject* go) const;
  void ShowDrag(engine::GameObject* start, engine::GameObject* end, const std::string& str);
  void InitTween(engine::GameObject* go, engine::GameObject* target1, engine::GameObject* target2);
  void InitMaskToV3(engine::GameObject* go1, engine::GameObject* go2);
  void ShowSlide(engine::GameObject*) {}
  void StarTween1(engine::GameObject*) {}
  void CloseGuideView() {}
  void HideElement();
  bool IsRaycastLocationValid(engine::Vec2) const override { return isTouch; }
  void ShowTipsOne(engine::GameObject* target1, engine::GameObject* target2);
  void StarTween2(engine::GameObject* go, engine::GameObject* target1, engine::GameObject* target2) {
    InitTween(go, target1, target2);
  }
  void ShowTipsTwo();
  void HideTips();

  // The fixed tip texts and the object the second tip points at.
  static inline std::string tipsOneText = "融合弟子，进阶升级，获得分红";
  static inline std::string tipsTwoText = "消耗铜钱，招募弟子";
  static inline std::string tipsTwoTarget = "BuyBtn";

  engine::Ref<GuideMaskComponent> guideMask;
  engine::Ref<engine::GameObject> handWindow, talkBG;
  engine::Ref<engine::GameObject> hand1;
  engine::Ref<engine::GameObject> mask, center;
  engine::Ref<engine::Text> centerText;
  engine::Ref<engine::Canvas> canvas;
  bool isTouch = false;
  bool isClick = false;
  engine::tween::Sequence sequence;
  engine::tween::Tween tween;
  bool isShowMask = true;

 protected:
  void Awake() override;

 private:
  void Show(const engine::Ref<engine::GameObject>& o, bool on);
  void TalkTaps(bool on);
  void SetCenterText(const std::string& str, engine::Vec3 localPosition);
  void HandleOrder(engine::GameObject* handle, int order);
  engine::GameObject* Handle() const;
  void StopTweens();
  GuideMaskComponent* Mask() const;
  static inline engine::Ref<UIGuideComponent> instance_;
};
