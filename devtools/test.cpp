/*
 * Builds a grid of pooled, randomly coloured cells, lets buttons recolour it and writes it out as
 * layout text. Start prepares the shared components on the Global object before it wires the
 * buttons and takes cells from the pool. Print reads the cells back into a board, and OnDestroy
 * returns them to the pool.
 */
#include "devtools/test.h"

#include "devtools/Bubble1.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/pools/ObjectPoolUtils.h"
#include "frame/resources/ResourcesComponent.h"
#include "frame/resources/SpriteAtlasManager.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Controls.h"

namespace {
engine::Ref<test> instance;
}

test* test::Instance() { return instance.get(); }

int test::RandomColor() { return std::uniform_int_distribution<int>(0, 4)(random_); }

void test::Start() {
  instance = this;
  engine::GameObject* global = engine::World::Current().Find("Global", true);
  // An existing Global object is reused, and only the components it lacks are added.
  if (!global) global = engine::GameObject::Create("Global");
  global->GetOrAddComponent<ResourcesComponent>();
  global->GetOrAddComponent<MonoEventComponent>();
  global->GetOrAddComponent<SpriteAtlasManager>();
  t = gameObject()->Find("Grid");
  if (engine::GameObject* copy = gameObject()->Find("Copy")) go = copy->GetComponent<engine::Button>();
  engine::Ref<test> self(this);
  if (engine::Button* copy = go.get()) copy->onClick.AddListener([self] {
    if (test* editor = self.get()) editor->Print();
  });
  // Colour buttons must be numbered without gaps, since the first missing one ends the search. The
  // index doubles as the colour passed to SetColor.
  for (int i = 0;; ++i) {
    engine::GameObject* b = gameObject()->Find("Colors/Color" + std::to_string(i));
    engine::Button* button = b ? b->GetComponent<engine::Button>() : nullptr;
    if (!button) break;
    buttons.emplace_back(button);
    button->onClick.AddListener([self, i] {
      if (test* editor = self.get()) editor->SetColor(i);
    });
  }
  if (!t) {
    engine::log::Error("board editor: no \"Grid\" object");
    return;
  }
  for (int x = 0; x < board::kSize; ++x)
    for (int y = 0; y < board::kSize; ++y) {
      std::shared_ptr<Bubble1> cell = ObjectPoolUtils<Bubble1>::GetObj();
      cell->Init(t.get(), x, y, RandomColor());
      bubble1s.push_back(std::move(cell));
    }
}

void test::OnDestroy() {
  // Recycling moves each pointer out, so the list is cleared right after.
  for (auto& cell : bubble1s) ObjectPoolUtils<Bubble1>::Recycle(std::move(cell));
  bubble1s.clear();
  if (instance.get() == this || !instance) instance.reset();
}

void test::SetColor(int i) {
  _color = i;
  // Compared before color is updated: the first press on 3 stores it, and the second finds it
  // equal and floods the board.
  if (i == color)
    for (auto& cell : bubble1s) cell->SetColor(i);
  color = i;
}

std::string test::Print() {
  board::Board b;
  bubbleColors.clear();
  for (const auto& cell : bubble1s) {
    bubbleColors.push_back({cell->x, cell->y, cell->bubbleType});
    // A cell outside the grid is still recorded in bubbleColors but left out of the layout.
    if (board::InGrid(cell->x, cell->y)) b.Set(board::MakeCell(cell->x, cell->y), cell->bubbleType);
  }
  std::string text = board::WriteLayout(b);
  engine::Device::SetClipboard(text);
  engine::log::Debug(text);
  return text;
}
