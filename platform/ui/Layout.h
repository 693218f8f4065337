#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

// Sizes an element offers to layout groups and size fitters, per axis (0 = width, 1 = height).
// A value < 0 means "not set" (for LayoutElement overrides).
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
};

// The sizes layout uses for an object: its own elements (text, image, layout group), overridden field by field
// by a LayoutElement. An object without any reports zeros.
LayoutSizes LayoutSizesOf(const GameObject& object, int axis);
bool IgnoresLayout(const GameObject& object);

class LayoutElement : public UiBehaviour {
 public:
  unsigned uiKind() const override { return kLayoutElement; }
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1, flexibleWidth = -1,
        flexibleHeight = -1;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Base of the layout groups: arranges the active direct children that do not ignore layout.
class LayoutGroup : public UiBehaviour, public ILayoutElement {
 public:
  unsigned uiKind() const override { return kLayoutGroup; }
  const ILayoutElement* layoutSource() const override { return this; }
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // One axis pass: first each group's preferred size is measured, then children are sized and placed.
  virtual void SetLayout(int axis) = 0;
  std::vector<GameObject*> LayoutChildren() const;

 protected:
  // Offset of a block of `used` size inside `available` for the child alignment along the axis.
  float AlignOffset(int axis, float available, float used) const;
  void SetChildAlongAxis(GameObject& child, int axis, float pos, float size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  LayoutSizes GetLayoutSizes(int axis) const override;
  void SetLayout(int axis) override;
  bool vertical() const { return vertical_; }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  LayoutSizes GetLayoutSizes(int axis) const override;
  void SetLayout(int axis) override;

 private:
  void Counts(int n, int& columns, int& rows) const;
};

// Sizes its own rect to the preferred (or minimum) size of its content.
class ContentSizeFitter : public UiBehaviour {
 public:
  unsigned uiKind() const override { return kFitter; }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

// Layout runs for every canvas each frame (and before every raycast and draw). Call this to read laid-out
// sizes at once after changing content.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(GameObject& root);
};

}  // namespace engine
