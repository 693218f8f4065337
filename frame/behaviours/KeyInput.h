#pragma once

// Developer keys for the frame's behaviours (TweenUI's B and N). The window layer reports each key press; a key
// pressed between frames reads as down during the next frame only.
class KeyInput {
 public:
  static void Press(int key);  // an ASCII key code, upper case for letters
  static bool GetKeyDown(int key);
};
