/*
 * Gives a horizontal layout group a fixed centred, expanding setup, with side padding and child
 * size control left to the caller.
 */
#pragma once
#include "platform/ui/Layout.h"

// Settings of a horizontal layout group in one call.
class LayoutGroupUtils {
 public:
  static void SetHorizontalLayoutGroup(engine::HorizontalLayoutGroup& group, int left, int right,
                                       bool childControlWidth, bool childControlHeight) {
    group.padding.left = static_cast<float>(left);
    group.padding.right = static_cast<float>(right);
    // Alignment and expansion overwrite the group's earlier settings, while top and bottom padding
    // stay untouched.
    group.childAlignment = engine::TextAnchor::MiddleCenter;
    group.childControlWidth = childControlWidth;
    group.childControlHeight = childControlHeight;
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = true;
  }
};
