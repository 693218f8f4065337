#pragma once

namespace engine {
class AnimationCurve;
}

namespace Drelmo::Sorvik::QXSDK {

// The geometry of one slot reel: items stacked `step` apart, moving downwards; an item that passes `bottom`
// re-enters at `top`, one full turn (`turn`) higher.
struct ReelGeometry {
  int count = 0;
  float step = 0;
  float top = 0;
  float bottom = 0;
  float turn = 0;
};

namespace ReelMaths {

// count items of height itemHeight with `interval` between them (count is capped at 9).
ReelGeometry Make(int count, float itemHeight, float interval);
// Where item i sits before any spin: item 1 on the centre line, item 0 one step above it.
float StartHeight(const ReelGeometry& g, int index);
// The distance a spin travels so that the item at height y ends on the centre line after `turns` turns.
float TotalDistance(const ReelGeometry& g, float y, int turns);
// The height of an item that started the spin at `start` once the reel has moved `moved`.
float HeightAfter(const ReelGeometry& g, float start, float moved);
// The nearest step-grid height, kept inside (bottom, top] (bottom and top are one place on the wheel).
float Snap(const ReelGeometry& g, float y);
// Spin progress for normalised time t: the curve clamped to its end keys (t above 1 reads as 1); no curve or an
// empty one reads as linear.
float Progress(const engine::AnimationCurve* curve, float t);

}  // namespace ReelMaths

}  // namespace Drelmo::Sorvik::QXSDK
