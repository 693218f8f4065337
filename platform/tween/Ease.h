#pragma once

namespace engine::tween {

// Easing functions: progress 0..1 -> factor (0 at 0, 1 at 1; Back and Elastic overshoot).
enum class Ease {
  Unset,  // takes the default ease (tween::DefaultEase())
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);

// The ease of tweens that set none (OutQuad unless changed); sequences are linear unless set.
Ease DefaultEase();
void SetDefaultEase(Ease ease);

}  // namespace engine::tween
