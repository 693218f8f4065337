#pragma once
// Tweens of UI elements. Their target (for Kill/Complete/IsTweening) is the element (the Image, Text,
// RawImage or CanvasGroup); they stop silently when the element is destroyed.
#include "platform/tween/Tween.h"

namespace engine {
class Graphic;
class Image;
class CanvasGroup;
}  // namespace engine

namespace engine::tween {

// Colour and alpha of any graphic: Image, RawImage, Text.
Tween DOColor(Graphic& g, Color to, float seconds);
Tween DOFade(Graphic& g, float alpha, float seconds);
Tween DOFade(CanvasGroup& group, float alpha, float seconds);
Tween DOFillAmount(Image& image, float to, float seconds);

}  // namespace engine::tween
