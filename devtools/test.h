#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/board/BoardText.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class Bubble1;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The board editor: an 8 x 8 grid of bubbles that the author paints (a colour button selects, a second press on
// the same colour floods the board, a cell tap paints) and copies as a level layout, the form the game reads.
// Template references by path: "Grid" (the cells' parent), "Copy" (the copy button), "Colors/Color0".."Color4".
class test : public engine::Component {
 public:
  static test* Instance();

  engine::Ref<engine::Button> go;
  engine::Ref<engine::GameObject> t;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<std::shared_ptr<Bubble1>> bubble1s;
  int color = 0;
  std::vector<board::BubbleColor> bubbleColors;
  int _color = -1;

  void SetColor(int i);
  // Puts the layout on the clipboard and in the log, and returns it.
  std::string Print();
  int RandomColor();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::mt19937 random_{std::random_device{}()};
};
