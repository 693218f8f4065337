/*
 * Builds one square of the editor's board and repaints it when tapped. Init places the square and
 * registers the tap, which runs OnClick; that takes the editor's colour and passes it to SetColor,
 * the same path that gives the first colour.
 */
#include "devtools/Bubble1.h"

#include "devtools/test.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/resources/ETUtils.h"
#include "game/bubbles/Bubble.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphic.h"

namespace {
constexpr const char* kCellTemplate = "devtools/BoardCell";
constexpr const char* kAtlas = "game/Bubble_L";
}  // namespace

void Bubble1::Init(engine::GameObject* grid, int cx, int cy, int colour) {
  parent = grid;
  x = cx;
  y = cy;
  // Cells sit 70 units apart, so cell (2, 3) goes to (140, 210).
  pos = {70.0f * cx, 70.0f * cy, 0};
  engine::GameObject* cell = engine::Template::Instantiate(kCellTemplate, grid);
  if (!cell) return;
  bubbleGo = cell;
  cell->SetName("Bubble_" + std::to_string(cx) + "_" + std::to_string(cy));
  cell->transform().SetAnchoredPosition({pos.x, pos.y});
  cell->transform().SetLocalScale({1, 1, 1});
  engine::GameObject* iconGo = cell->FindChild("Icon");
  icon = iconGo ? iconGo->GetComponent<engine::Image>() : nullptr;
  if (iconGo) {
    Bubble1* self = this;  // the cell record lives as long as the editor that holds it
    // The click does nothing once the scene object is gone, even if the handler is still
    // registered.
    engine::Ref<engine::GameObject> alive(cell);
    MonoEventComponent::Instance()->AddClickTriggerNoTween(
        iconGo,
        [self, alive] {
          if (alive) self->OnClick();
        },
        SoundClassify::SeType::Button);
  }
  // Comes after the icon is bound, since SetColor without an icon only records the colour.
  SetColor(colour);
}

void Bubble1::SetColor(int colour) {
  bubbleType = colour;
  engine::Image* image = icon.get();
  if (!image) return;
  auto sprite = ETUtils::LoadAsset<SpriteAsset>(kAtlas, BubbleSpriteName(colour));
  image->SetSprite(sprite ? sprite->sprite : nullptr);
  image->SetNativeSize();
}

void Bubble1::OnClick() {
  if (test* editor = test::Instance()) SetColor(editor->color);
}
