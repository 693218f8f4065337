/*
 * Fills mall tiles with a cash amount, a picture or a title, and passes taps to the action given
 * by the caller. InstallTemplates registers the three tile types so that templates can create them
 * and set their fields. The record has to be in data before Init, which stores the tap action and
 * then runs the tile's own InitData. Children are looked up by name, and a missing one is skipped,
 * so templates may leave parts out.
 */
#include "reward_sdk/extensions/malls/BaseMallTaskGroupItem.h"

#include <algorithm>

#include "frame/resources/LoadUtils.h"
#include "frame/utils/ColorUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/Template.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {

// A field of the wrong kind counts as missing and gives the fallback.
std::string FieldText(const nlohmann::json& f, const char* key, std::string fallback) {
  auto it = f.find(key);
  return it != f.end() && it->is_string() ? it->get<std::string>() : fallback;
}

template <class Tile>
void RegisterTile(const char* type, std::function<void(Tile&, const nlohmann::json&)> read = nullptr) {
  // read is captured by value because the registered factory runs long after this call has
  // returned.
  engine::Template::RegisterComponent(type, [read](engine::GameObject& o, const nlohmann::json& f) -> engine::Component* {
    auto* tile = o.AddComponent<Tile>();
    if (read) read(*tile, f);
    return tile;
  });
}

}  // namespace

void BaseMallTaskGroupItem::InstallTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterTile<MoneyGroupItem>("MoneyGroupItem", [](MoneyGroupItem& t, const nlohmann::json& f) {
    // Without the field the tile keeps its built-in colour; the two backgrounds below fall back to
    // "", which leaves the template's own picture in place.
    t.localColor = FieldText(f, "localColor", t.localColor);
    t.newRewardBg = FieldText(f, "newRewardBg", "");
    t.normalRewardBg = FieldText(f, "normalRewardBg", "");
  });
  RegisterTile<CardGroupItem>("CardGroupItem", [](CardGroupItem& t, const nlohmann::json& f) {
    t.loadSprite = FieldText(f, "loadSprite", "");
  });
  RegisterTile<GoodsGroupItem>("GoodsGroupItem", [](GoodsGroupItem& t, const nlohmann::json& f) {
    t.loadSprite = FieldText(f, "loadSprite", "");
  });
}

void BaseMallTaskGroupItem::Awake() {
  // The listener holds a Ref instead of this, so a tap after the tile is gone does nothing. It
  // reads clickAction at the time of the tap, so a later Init changes what the tap does.
  engine::Ref<BaseMallTaskGroupItem> self(this);
  gameObject()->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
    BaseMallTaskGroupItem* t = self.get();
    if (!t || !t->clickAction) return;
    auto action = t->clickAction;  // the action may re-Init this tile
    action();
  });
}

void BaseMallTaskGroupItem::Init(std::function<void()> action) {
  clickAction = std::move(action);
  InitData();
}

void BaseMallTaskGroupItem::ButtonState(bool isMySelf) { Show("select", isMySelf); }

// The selection has no field of its own: it is the active flag of the "select" child, and without
// that child the tile reads as not selected.
bool BaseMallTaskGroupItem::selected() const {
  engine::GameObject* o = gameObject()->Find("select");
  return o && o->activeSelf();
}

// Takes only '#' with six or eight digits, so "#FF0000" and "#FF0000FF" pass. "red" and "#F00" are
// logged and give a fully transparent colour, even if the parser knows them.
engine::Color BaseMallTaskGroupItem::String2Color(const std::string& text) {
  if (auto c = ColorUtils::TryParseHtmlColor(text); c && (text.size() == 7 || text.size() == 9) && text[0] == '#')
    return *c;
  engine::log::Error("String2Color: not a colour: " + text);
  return engine::Color{0, 0, 0, 0};
}

std::string BaseMallTaskGroupItem::CashText(double amount) {
  // The currency symbol comes from the login, so before login the amount stands without one.
  const std::string symbol = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : "";
  return symbol + core::DoubleExtensions::ToCurrencyString(amount, true);
}

engine::Text* BaseMallTaskGroupItem::TextOf(const char* child) const {
  engine::GameObject* o = gameObject()->FindDeep(child);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

engine::Image* BaseMallTaskGroupItem::ImageOf(const char* child) const {
  engine::GameObject* o = gameObject()->FindDeep(child);
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

void BaseMallTaskGroupItem::Show(const char* child, bool on) const {
  if (engine::GameObject* o = gameObject()->FindDeep(child)) o->SetActive(on);
}

void MoneyGroupItem::InitData() {
  const bool novice = data.IsNovice();
  if (engine::Image* bg = ImageOf("bgIcon")) {
    const std::string& sprite = novice ? newRewardBg : normalRewardBg;
    if (!sprite.empty()) bg->SetSprite(engine::Sprites::Load(sprite));
  }
  // Novice tiles swap "des" for "des1" and hide the count, although its text is still set below.
  Show("des", !novice);
  Show("des1", novice);
  Show("count", !novice);
  // With 3 withdrawals allowed and 1 made, the tile shows 2 in its own colour. With 3 or more made
  // it shows 0 in red, as the text is clamped but the colour test uses the raw difference.
  const int left = data.maxWithdrawTimes - data.withdrawTimes;
  if (engine::Text* count = TextOf("count")) {
    count->SetText(std::to_string(std::max(0, left)));
    count->SetColor(left <= 0 ? engine::Color{1, 0, 0, 1} : String2Color(localColor));
  }
  if (engine::Text* cash = TextOf("cash")) cash->SetText(CashText(data.amount));
}

void CardGroupItem::SetPicture() {
  engine::Image* icon = ImageOf("icon");
  if (!icon) return;
  // The template's sprite goes first, so the record's picture replaces it; a record without one
  // keeps the sprite.
  if (!loadSprite.empty()) icon->SetSprite(engine::Sprites::Load(loadSprite));
  if (!data.image.empty()) LoadUtils::SetImage(data.image, icon);
}

void CardGroupItem::InitData() {
  if (engine::Text* cash = TextOf("cash")) cash->SetText(CashText(data.amount));
  SetPicture();
}

void GoodsGroupItem::InitData() {
  // Escaped so that markup characters in a title show as plain text instead of acting as rich-text
  // tags.
  if (engine::Text* name = TextOf("name")) name->SetText(engine::EscapeRichText(data.title));
  // The cash text and picture are filled by the card tile's version, so a change there reaches
  // goods tiles too.
  CardGroupItem::InitData();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
