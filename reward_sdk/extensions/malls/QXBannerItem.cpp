/*
 * Shows the configured home entry on two sliding pictures and opens it on a tap. Enabling the
 * object reads the configuration: OnEnable either hides the object again or passes the record to
 * UpdateItem, which feeds carousel_. The carousel answers with effects, which Apply turns into
 * picture loads and show reports, while PlaceSlides copies the slide positions into the scene.
 * Both have to follow each carousel step, or the scene falls behind the carousel's state.
 */
#include "reward_sdk/extensions/malls/QXBannerItem.h"

#include "frame/resources/GifImage.h"
#include "frame/resources/LoadUtils.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {

constexpr engine::Color kTransparent{1, 1, 1, 0};

// Compares the last three characters, case included: "a.gif" matches, while "a.GIF" and
// "a.gif?x=1" do not and load as still pictures.
bool EndsWithGif(const std::string& url) { return url.size() >= 3 && url.compare(url.size() - 3, 3, "gif") == 0; }

// The OKSpin home placement when the entry is the OKSpin record with one.
const core::OKSpinPlacement* HomePlacement(const core::BannerItem* item) {
  const auto* okSpin = dynamic_cast<const core::OKSpin*>(item);
  // The result points into the record, so it must not outlive it. A null item also ends here with
  // null, since dynamic_cast passes null through.
  return okSpin && okSpin->home ? &*okSpin->home : nullptr;
}

}  // namespace

engine::Ref<QXBannerItem> QXBannerItem::Instance;

void QXBannerItem::Install() {
  RegisterViewComponent<QXBannerItem>("QXBannerItem");
}

void QXBannerItem::Activate() {
  QXBannerItem* banner = Instance.get();
  if (!banner) return;
  engine::GameObject* o = banner->gameObject();
  // Enabling reads the configuration again; an enabled banner is cycled to do the same.
  if (o->activeSelf()) o->SetActive(false);
  // OnEnable can switch the object straight off again, so the banner is not necessarily visible
  // after this call.
  o->SetActive(true);
}

void QXBannerItem::Awake() {
  Instance = engine::Ref<QXBannerItem>(this);
  // Both hooks look up Instance when they fire instead of holding this object, so a call after the
  // banner is gone does nothing.
  core::ConfigManager::activateBanner = [] { Activate(); };
  core::SDKGaming::okSpinReady = [](const std::string&) { Activate(); };
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* slide = gameObject()->FindDeep("item" + std::to_string(i));
    // A missing slide or picture leaves its references empty; PlaceSlides and SetImage test for
    // that. The children are searched from the slide because both slides use the same child names.
    if (!slide) continue;
    items[i].root = engine::Ref<engine::GameObject>(slide);
    if (engine::GameObject* b = slide->FindDeep("banner")) items[i].banner = b->GetComponent<engine::Image>();
    if (engine::GameObject* g = slide->FindDeep("banner_gif")) {
      items[i].bannerGif = g->GetComponent<engine::Image>();
      // SetImage only looks the GifImage up and gives up without one, so it is added here where
      // the template has none.
      if (!g->GetComponent<GifImage>()) g->AddComponent<GifImage>();
    }
  }
}

void QXBannerItem::OnEnable() {
  // The shared pointer is copied, so the record stays alive through this call even if the
  // configuration is replaced.
  const std::shared_ptr<core::BannerItem> record = core::ConfigManager::Instance().bannerItem;
  bool show = false;
  if (record && record->type == core::QXOtherItemType::Quillet) {
    // A Quillet link needs no preparation. An OKSpin entry shows only if it has a home placement
    // that is ready now; otherwise the banner stays hidden until a later Activate checks again.
    show = true;
  } else if (record && record->type == core::QXOtherItemType::OkSpin) {
    const core::OKSpinPlacement* home = HomePlacement(record.get());
    show = home && core::PlatformUtil::GetInstance().IsOKSpinReady(home->Placement);
  }
  if (!show) {
    gameObject()->SetActive(false);
    return;
  }
  UpdateItem(record);
}

void QXBannerItem::OnDisable() {
  carousel_.Disable();
  PlaceSlides();
}

void QXBannerItem::UpdateItem(std::shared_ptr<core::BannerItem> item) {
  // Stored before Apply runs, because Apply and ReportValues read the pictures and the type from
  // it.
  bannerItem = std::move(item);
  const int n = bannerItem ? static_cast<int>(bannerItem->images.size()) : 0;
  auto* button = GetComponent<engine::Button>();
  // No pictures: no report and no click, not even an earlier one.
  if (button) button->onClick.RemoveAllListeners();
  // Runs for an empty list too, so the carousel learns that the earlier pictures are gone.
  Apply(carousel_.Update(n, bannerItem ? bannerItem->time : 0));
  PlaceSlides();
  if (n == 0 || !button) return;
  engine::Ref<QXBannerItem> self(this);
  button->onClick.AddListener([self] {
    if (QXBannerItem* b = self.get()) b->Click();
  });
}

void QXBannerItem::Update() {
  if (!carousel_.rotating()) return;
  Apply(carousel_.Advance(engine::Time::deltaTime()));
  PlaceSlides();
}

void QXBannerItem::Apply(const std::vector<BannerCarousel::Effect>& effects) {
  for (const BannerCarousel::Effect& e : effects) {
    if (e.kind == BannerCarousel::Effect::Kind::Load) {
      // The index is checked against the current record's pictures; one outside the list loads
      // nothing.
      if (bannerItem && e.picture >= 0 && e.picture < static_cast<int>(bannerItem->images.size()))
        SetImage(e.slide, bannerItem->images[static_cast<size_t>(e.picture)]);
      continue;
    }
    SDKExtendsReport::Report("Integral_Wall_Other_show", ReportValues());
  }
}

void QXBannerItem::PlaceSlides() {
  for (int i = 0; i < 2; ++i)
    if (engine::GameObject* root = items[i].root.get())
      root->transform().SetLocalPosition({carousel_.slides()[static_cast<size_t>(i)].x, 0, 0});
}

void QXBannerItem::SetImage(int slide, const std::string& url) {
  if (slide < 0 || slide > 1) return;
  engine::Image* still = items[slide].banner.get();
  engine::Image* animated = items[slide].bannerGif.get();
  if (EndsWithGif(url)) {
    // Each slide has one still and one animated image, and only the one that suits the address may
    // be active.
    if (still) still->gameObject()->SetActive(false);
    if (!animated) return;
    animated->gameObject()->SetActive(true);
    // Transparent until the callback reports success, so neither the former picture nor a blank
    // box shows during loading.
    animated->SetColor(kTransparent);
    auto* gif = animated->GetComponent<GifImage>();
    if (!gif) return;
    engine::Ref<engine::Image> target(animated);
    gif->SetGifFromUrl(url, [target](bool ok) {
      if (engine::Image* image = target.get(); image && ok) image->SetColor(engine::Color::White());
    });
    return;
  }
  if (animated) {
    // The slide may have held an animation before, which is stopped before its object is hidden.
    if (auto* gif = animated->GetComponent<GifImage>()) gif->Stop();
    animated->gameObject()->SetActive(false);
  }
  if (!still) return;
  still->gameObject()->SetActive(true);
  still->SetColor(kTransparent);
  // Clearing the sprite lets the callback use its presence as the sign of success; a sprite left
  // from the former picture would make a failed load look finished.
  still->SetSprite(nullptr);
  engine::Ref<engine::Image> target(still);
  // A picture that fails to load leaves the slide transparent.
  LoadUtils::SetImage(url, still, "", [target] {
    if (engine::Image* image = target.get(); image && image->sprite()) image->SetColor(engine::Color::White());
  });
}

// What the show and click reports say of the picture on screen.
SDKExtendsReport::Values QXBannerItem::ReportValues() const {
  // Whatever is not a Quillet, a missing record included, is reported as "OkSpin".
  const bool quillet = bannerItem && bannerItem->type == core::QXOtherItemType::Quillet;
  return {{"bannerType", quillet ? "Quillet" : "OkSpin"}, {"showIndex", carousel_.showIndex()}, {"showPos", "home"}};
}

void QXBannerItem::Click() {
  if (!bannerItem) return;
  // The values are taken before the entry opens and sent afterwards, so a refused link is still
  // reported as a click. "a_id" is added only when the link yields one.
  SDKExtendsReport::Values values = ReportValues();
  if (bannerItem->type == core::QXOtherItemType::OkSpin) {
    if (const core::OKSpinPlacement* home = HomePlacement(bannerItem.get()))
      core::PlatformUtil::GetInstance().OpenOKSpin(home->Placement);
  } else if (const auto* quillet = dynamic_cast<const core::Quillet*>(bannerItem.get())) {
    if (auto id = BannerCarousel::QuilletAId(quillet->url)) values["a_id"] = *id;
    if (!engine::Device::OpenURL(quillet->url)) engine::log::Warning("banner link refused: " + quillet->url);
  }
  SDKExtendsReport::Report("Integral_Wall_Other_click", values);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
