/*
 * Converts window kinds to names and back through one table indexed by the enum value. Both
 * directions depend on the table keeping the enum's order, so a new kind needs its name at the
 * matching position and a larger array size.
 */
#pragma once
#include <array>
#include <string>

// Kinds of game window; each name is also the window's view template name ("UI/" + name).
enum class _UIType {
  Root = 0,
  UIMain = 1,
  UIMask = 2,
  UIGuide = 3,
  UITips = 4,
  UIInit = 5,
  UIPause = 6,
  UIRevival = 7,
  UIHowToPlay = 8,
  UISDKReward = 9,
  UINewcomer = 10,
};

struct UIType {
  static constexpr std::array<const char*, 11> UITypes = {"Root",   "UIMain",    "UIMask",      "UIGuide",
                                                          "UITips", "UIInit",    "UIPause",     "UIRevival",
                                                          "UIHowToPlay", "UISDKReward", "UINewcomer"};
  // The same names as single constants, for code that compares a window's name, as the manager
  // does for the guide.
  static constexpr const char* Root = "Root";
  static constexpr const char* UIMain = "UIMain";
  static constexpr const char* UIMask = "UIMask";
  static constexpr const char* UIGuide = "UIGuide";
  static constexpr const char* UITips = "UITips";
  static constexpr const char* UIInit = "UIInit";
  static constexpr const char* UIPause = "UIPause";
  static constexpr const char* UIRevival = "UIRevival";
  static constexpr const char* UIHowToPlay = "UIHowToPlay";
  static constexpr const char* UISDKReward = "UISDKReward";
  static constexpr const char* UINewcomer = "UINewcomer";

  static std::string Name(_UIType kind) {
    auto i = static_cast<size_t>(kind);
    // Values past the table fall back to Root; a negative one turns into a huge size_t and fails
    // the same test.
    return i < UITypes.size() ? UITypes[i] : "Root";
  }
  // The kind named `name`, Root when unknown.
  static _UIType Parse(const std::string& name) {
    for (size_t i = 0; i < UITypes.size(); ++i)
      if (name == UITypes[i]) return static_cast<_UIType>(i);
    return _UIType::Root;
  }
};
