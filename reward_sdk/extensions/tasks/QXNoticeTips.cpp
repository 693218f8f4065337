/*
 * Moves one line of text across the home screen's strip, again and again. Init stores the text and
 * interval, measures the line and starts the Passes loop, which calls Pass and then waits.
 * Disabling stops the loop, and enabling starts it afresh from the values kept in
 * QXNoticeTipsModel.
 */
#include "reward_sdk/extensions/tasks/QXNoticeTips.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Font.h"
#include "reward_sdk/extensions/tasks/QXNoticeTipsModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace tw = engine::tween;

engine::Ref<QXNoticeTips> QXNoticeTips::Instance;

QXNoticeTips::Plan QXNoticeTips::PlanFor(float textWidth) {
  // Half the line plus half the strip puts a centred line just outside the edge. A 200-unit line
  // starts at 420, ends at -420 and covers 840 units in 8.4 seconds.
  const float x = textWidth / 2 + kHalfStrip;
  return {x, 2 * x / kSpeed};
}

void QXNoticeTips::Awake() {
  Instance = engine::Ref<QXNoticeTips>(this);
  if (engine::GameObject* o = gameObject()->FindDeep("text")) text = o->GetComponent<engine::Text>();
  bg = gameObject()->FindDeep("bg");
}

// A pass started on enable (before Start) keeps its background.
void QXNoticeTips::Start() {
  engine::Text* t = text.get();
  if (t && tw::IsTweening(&t->gameObject()->transform())) return;
  if (engine::GameObject* b = bg.get()) b->SetActive(false);
}

void QXNoticeTips::OnEnable() {
  const QXNoticeTipsModel& model = QXNoticeTipsModel::Instance();
  // Picks up an announcement that arrived while the marquee was inactive or did not exist yet.
  if (!model.content.empty() && model.interval != 0) Init(model.content, model.PassedInterval());
}

void QXNoticeTips::OnDisable() {
  if (engine::Text* t = text.get()) tw::Pause(&t->gameObject()->transform());
  StopAllRoutines();
}

void QXNoticeTips::Init(const std::string& newContent, int newInterval) {
  if (newInterval <= 0 || newContent.empty()) return;
  content = newContent;
  interval = newInterval;
  engine::Text* t = text.get();
  if (!t) return;
  // Escaped so that markup in the announcement appears as plain characters. The width below must
  // be measured after this, as it depends on the new text.
  t->SetText(engine::EscapeRichText(content));
  engine::Transform& rect = t->gameObject()->transform();
  const float width = t->preferredWidth();
  rect.SetSizeDelta({width, rect.sizeDelta().y});
  const Plan plan = PlanFor(width);
  formPos = {plan.x, 0, 0};
  toPos = {-plan.x, 0, 0};
  // Ends the previous loop so that two never run together. On an inactive object only the values
  // are kept, and OnEnable starts the passes later.
  StopAllRoutines();
  if (gameObject()->activeInHierarchy()) StartRoutine(Passes());
}

engine::Routine QXNoticeTips::Passes() {
  for (;;) {
    Pass();
    co_await engine::WaitSeconds(interval);
  }
}

void QXNoticeTips::Pass() {
  engine::Text* t = text.get();
  if (!t) return;
  if (engine::GameObject* b = bg.get()) b->SetActive(true);
  engine::Transform& rect = t->gameObject()->transform();
  // An interval shorter than the pass cuts it off: with 5 seconds against 8.4, the line jumps back
  // to its start and sets off again.
  tw::Kill(&rect);
  rect.SetLocalPosition(formPos);
  engine::Ref<QXNoticeTips> self(this);
  tw::DOLocalMove(rect, toPos, PlanFor(rect.sizeDelta().x).seconds)
      .SetEase(tw::Ease::Linear)
      .OnComplete([self] {
        if (QXNoticeTips* v = self.get(); v && v->bg) v->bg->SetActive(false);
      });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
