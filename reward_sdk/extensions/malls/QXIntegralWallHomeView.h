#pragma once
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The home pop-up of one partner game: its picture, a title picture by language country, and an open button that
// opens the wall scrolled to the game. Template references: close, open (buttons), img, title_text (images);
// title_en, title_id, title_br, title_ru (title pictures).
class QXIntegralWallHomeView : public QXExtendsView {
 public:
  static void Install();
  engine::Ref<engine::Button> close, open;
  engine::Ref<engine::Image> img, title_text;
  std::string title_en, title_id, title_br, title_ru;

  // The title picture of a country code ("RU", "BR", "ID"; English otherwise).
  std::string TitleFor(const std::string& country) const;

 protected:
  void Awake() override;

 private:
  void Open();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
