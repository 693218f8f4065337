#pragma once
#include <functional>

namespace engine {
class GameObject;
}

// What the HUD and the tutorial ask of the board, the player state and the coin effects, in one place so that
// tests can stand in for them. The built-in forms call BubbleComponent, GamePlayerComponent and CoinFly (without
// those components nothing happens and no bubble is found).
struct HudGame {
  enum DownType { Elimination = 0, Bomb = 1, Brush = 2 };

  static std::function<void()> newGame;          // BubbleComponent::NewGame
  // BubbleComponent::Refresh: false when the board refused it (busy, or no board).
  static std::function<bool()> refresh;
  static std::function<int()> getDownType;       // BubbleComponent downType
  static std::function<void(int)> setDownType;
  static std::function<bool()> canProp;          // BubbleComponent::canProp
  // The tap object ("Btn") of BubbleComponent::GetBubble(id) (-1 random, else cell id/8, id%8, a random occupied
  // cell when that one is empty), none when the board holds no bubble.
  static std::function<engine::GameObject*(int)> getBubbleBtn;
  static std::function<void()> initOver;         // GamePlayerComponent::InitOver
  static std::function<double()> getMoney;       // GamePlayerComponent::GetMoney
  // GamePlayerComponent::DynamicDigital(time, add, total, step, done).
  static std::function<void(float, double, double, std::function<void(double)>, std::function<void()>)>
      dynamicDigital;
  static std::function<void(engine::GameObject*)> coinFly;  // CoinFly::Show on a coin of the HUD

  // Prop-guide states (0 Bomb, 1 Refresh, 2 Brush, 3 full-screen clear; 0 new, 1 shown, 2 done).
  static int GetPropGuideState(int index);
  static void SetPropGuideState(int index, int state);

  // Puts every service back to its built-in form.
  static void Reset();
};
