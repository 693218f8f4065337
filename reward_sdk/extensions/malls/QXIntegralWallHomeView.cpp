/*
 * Fills the home pop-up from the game stored in QXIntegralWallHomeModel, which must be set before
 * the view awakes. Awake wires the buttons, loads the picture, reports the show and picks a title
 * by country. A tap on open closes the pop-up and passes the game's prdId on to the offer wall.
 */
#include "reward_sdk/extensions/malls/QXIntegralWallHomeView.h"

#include "frame/language/LanguagesTool.h"
#include "frame/resources/LoadUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXIntegralWallHomeModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXIntegralWallHomeView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXIntegralWallHomeView>("QXIntegralWallHomeView");
}

// "BR" gives title_br; a code without a title of its own, such as "US", falls back to title_en.
std::string QXIntegralWallHomeView::TitleFor(const std::string& country) const {
  if (country == "RU") return title_ru;
  if (country == "BR") return title_br;
  if (country == "ID") return title_id;
  return title_en;
}

void QXIntegralWallHomeView::Awake() {
  QXExtendsView::Awake();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  // Without references the view stops here, with no button wired and no show reported.
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  close = refs->Get<engine::Button>("close");
  open = refs->Get<engine::Button>("open");
  img = refs->Get<engine::Image>("img");
  title_text = refs->Get<engine::Image>("title_text");
  title_en = refs->GetResource("title_en");
  title_id = refs->GetResource("title_id");
  title_br = refs->GetResource("title_br");
  title_ru = refs->GetResource("title_ru");
  engine::Ref<QXIntegralWallHomeView> self(this);
  if (auto* b = close.get())
    b->onClick.AddListener([self] {
      if (QXIntegralWallHomeView* v = self.get(); v && !v->isLockView) v->Destroy();
    });
  if (auto* b = open.get())
    b->onClick.AddListener([self] {
      if (QXIntegralWallHomeView* v = self.get()) v->Open();
    });
  const QXIntegralItem& game = QXIntegralWallHomeModel::Instance().integralItem;
  if (auto* i = img.get()) LoadUtils::SetImage(game.homeImage, i);
  SDKExtendsReport::Report("Integral_Wall_home_show", SDKExtendsReport::Values{{"prdId", game.prdId}});
  if (auto* t = title_text.get()) {
    std::string sprite = TitleFor(LanguagesTool::Ins().countryCodeText());
    // With no sprite name, title_text keeps the picture it has.
    if (!sprite.empty()) {
      t->SetSprite(engine::Sprites::Load(sprite));
      // Takes the new sprite's own size, so a title of other proportions is not stretched.
      t->SetNativeSize();
    }
  }
}

void QXIntegralWallHomeView::Open() {
  // A locked view ignores the tap entirely: nothing is closed, reported or opened.
  if (isLockView) return;
  const std::string prdId = QXIntegralWallHomeModel::Instance().integralItem.prdId;
  Destroy();
  SDKExtendsReport::Report("Integral_Wall_home_click", SDKExtendsReport::Values{{"prdId", prdId}});
  // Set before Show, so that the wall already has its target game when it opens.
  QXIntegralWallModel::Instance().targetPrdid = prdId;
  QXIntegralWallModel::Instance().Show(ViewListener{});
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
