/*
 * Leads the player through a currency-mall page, one stored step at a time. ApplyJson must run
 * before Awake, which turns the paths into objects; Start then waits a quarter of a second, takes
 * the canvases and calls Guide. Guide reads the step from Data, raises that step's elements and
 * waits for a tap or a delay, after which Next stores the new step and enters Guide again. The
 * path is 0, 1, 2, then 4 if the card step is due, then 3, which stores -1 as the end.
 */
#include "game/guide/SdkGuide.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "frame/data/Data.h"
#include "frame/delay/DelayComponent.h"
#include "frame/input/EventTriggers.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/language/LanguagesTool.h"
#include "game/guide/GuideRaise.h"
#include "platform/log/Log.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

using engine::Canvas;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

void SdkGuide::Register() {
  engine::Template::RegisterComponent("SdkGuide", [](GameObject& o, const nlohmann::json& fields) -> engine::Component* {
    auto* g = o.GetOrAddComponent<SdkGuide>();
    g->ApplyJson(fields);
    return g;
  });
}

void SdkGuide::ApplyJson(const nlohmann::json& f) {
  auto list = [&f](const char* key, std::vector<std::string>& out) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array()) return;
    // The list only grows, and an entry that is not a string keeps its slot, because the steps
    // address objects by index: in ["a", null, "c"], "c" stays at 2.
    if (out.size() < it->size()) out.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i)
      if ((*it)[i].is_string()) out[i] = (*it)[i].get<std::string>();
  };
  auto one = [&f](const char* key, std::string& out) {
    if (auto it = f.find(key); it != f.end() && it->is_string()) out = it->get<std::string>();
  };
  list("gos", gosPaths_);
  list("poss", possPaths_);
  list("dess", dessPaths_);
  one("nextBtn", nextBtnPath_);
  one("hand", handPath_);
  one("canvas", canvasPath_);
  one("qXCurrencyMallView", pagePath_);
}

// Looks below the guide first, then below its parent. An empty path gives null without a warning,
// as an optional field.
GameObject* SdkGuide::Resolve(const std::string& path) const {
  if (path.empty()) return nullptr;
  if (GameObject* o = gameObject()->Find(path)) return o;
  GameObject* page = gameObject()->parent();
  GameObject* o = page ? page->Find(path) : nullptr;
  if (!o) engine::log::Warning("SdkGuide: no object at " + path);
  return o;
}

void SdkGuide::Awake() {
  gos.clear(), poss.clear(), dess.clear();
  // Objects that are not found are stored as null, so the later indices do not shift.
  for (auto& p : gosPaths_) gos.emplace_back(Resolve(p));
  for (auto& p : possPaths_) poss.emplace_back(Resolve(p));
  for (auto& p : dessPaths_) {
    GameObject* o = Resolve(p);
    dess.emplace_back(o ? o->GetComponent<engine::Text>() : nullptr);
  }
  nextBtn = Resolve(nextBtnPath_);
  hand = Resolve(handPath_);
  if (GameObject* c = Resolve(canvasPath_)) canvas = c->GetComponent<Canvas>();
  // The search starts at the parent to pass over the guide's own canvas. Guide sets that one to
  // order + 5, so reading order from it would raise everything by 5 on each step.
  if (!canvas && gameObject()->parent()) canvas = gameObject()->parent()->GetComponentInParent<Canvas>(true);
  if (GameObject* p = Resolve(pagePath_))
    for (auto& c : p->components())
      if (dynamic_cast<CurrencyMallGuidePage*>(c.get())) qXCurrencyMallView = c.get();
}

void SdkGuide::Start() {
  auto* delay = DelayComponent::Instance();
  if (!delay) {
    engine::log::Error("SdkGuide: no delay component; the guide does not run");
    return;
  }
  // The guide may be destroyed during the delay, so the action holds a Ref and tests it.
  Ref<SdkGuide> self(this);
  delay->DelayAction(
      [self] {
        SdkGuide* g = self.get();
        if (!g) return;
        g->TakeCanvases();
        if (GameObject* n = g->nextBtn.get()) n->SetActive(false);
        g->Guide();
      },
      0.25f);
}

void SdkGuide::TakeCanvases() {
  _canvas = gameObject()->GetComponent<Canvas>();
  if (GameObject* n = nextBtn.get()) nextBtnCanvas = n->GetComponent<Canvas>();
  if (GameObject* h = hand.get()) handC = h->GetComponent<Canvas>();
  if (GameObject* m = At(gos, 2)) maskC = m->GetComponent<Canvas>();
}

// An index past the end gives null, so a page may configure fewer objects than the steps ask for.
GameObject* SdkGuide::At(const std::vector<Ref<GameObject>>& list, size_t i) const {
  return i < list.size() ? list[i].get() : nullptr;
}

// When the JSON named no page, the nearest ancestor with such a component is taken and kept for
// later calls.
CurrencyMallGuidePage* SdkGuide::Page() {
  if (!qXCurrencyMallView) {
    for (GameObject* o = gameObject()->parent(); o && !qXCurrencyMallView; o = o->parent())
      for (auto& c : o->components())
        if (c->IsAlive() && dynamic_cast<CurrencyMallGuidePage*>(c.get())) {
          qXCurrencyMallView = c.get();
          break;
        }
  }
  return dynamic_cast<CurrencyMallGuidePage*>(qXCurrencyMallView.get());
}

// The currency is compared in upper case, so "usd" counts too. Without login data the answer is
// false and step 2 leads straight to 3.
bool SdkGuide::CardStepDue() {
  const auto& login = Drelmo::Sorvik::QXSDK::FrameConst::loginInfo;
  if (!login) return false;
  std::string currency = login->accountDto.currency;
  std::transform(currency.begin(), currency.end(), currency.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return currency == "USD" && login->configDto.gameScenesMap.Balance == 1;
}

void SdkGuide::Next(int step) {
  Data::SetCurrencyMallGuideStep(step);
  Guide();
}

void SdkGuide::AwaitTap(GameObject* element, int step, std::function<void()> done) {
  auto* mono = MonoEventComponent::Instance();
  if (!element || !element->activeInHierarchy() || !mono) {
    // Nothing to tap: waiting would leave the dark layer over the page.
    engine::log::Warning("SdkGuide: step " + std::to_string(step) + " has nothing to tap; passed over");
    done();
    return;
  }
  // The element keeps its own tap action: the guide's runs first, then the one bound before.
  auto* relay = PointItemEventTrigger::Get(element);
  // Read before the guide's trigger is added, so that the earlier action can be put back behind
  // it.
  std::function<void()> own = relay->onClick;
  Ref<SdkGuide> self(this);
  mono->AddClickTriggerNoTween(
      element,
      [self, step, done] {
        SdkGuide* g = self.get();
        // The action can stay bound after its step is over; a later tap then finds another step
        // stored and does nothing.
        if (g && g->gameObject()->activeInHierarchy() && Data::CurrencyMallGuideStep() == step) done();
      },
      SoundClassify::SeType::Button);
  if (own) relay->onClick = [guided = relay->onClick, own] {
    guided();
    own();
  };
}

// The index i picks both the holder in poss and its text in dess, so the two lists must be in the
// same order.
void SdkGuide::ShowHolder(size_t i, const char* key, GameObject* at, Vec3 offset) {
  GameObject* holder = At(poss, i);
  if (!holder || !at) return;
  if (i < dess.size())
    if (engine::Text* t = dess[i].get()) t->SetText(LanguagesTool::Ins().GetTextByKey(key));
  holder->SetActive(true);
  holder->transform().SetPosition(at->transform().position() + guide::WorldOffset(_canvas.get(), offset));
}

void SdkGuide::ShowHand(GameObject* at, Vec3 offset, float rotationZ) {
  // At order + 9 the hand lies above the step's elements at order + 6.
  handC = guide::Raise(hand.get(), order + 9);
  GameObject* h = hand.get();
  if (!h || !at) return;
  h->SetActive(true);
  h->transform().SetLocalEulerAngles({0, 0, rotationZ});
  Vec3 d = guide::WorldOffset(_canvas.get(), offset);
  Drelmo::Sorvik::QXSDK::QXGuideBaseView::PointHand(h, at, {d.x, d.y});
}

void SdkGuide::Guide() {
  // The layers build on the page's order. With 10, finished elements go to 11, the guide's canvas
  // to 15, active elements to 16, the hand and next button to 19, and the mask object of step 1 to
  // 20.
  order = canvas ? canvas->sortingOrder() : 0;
  if (Canvas* c = _canvas.get()) {
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order + 5);
  }
  auto hide = [](GameObject* o) {
    if (o) o->SetActive(false);
  };
  switch (Data::CurrencyMallGuideStep()) {
    case -1:
      gameObject()->SetActive(false);
      break;
    case 0: {
      GameObject* a = At(gos, 0);
      GameObject* b = At(gos, 1);
      guide::Raise(a, order + 6);
      guide::Raise(b, order + 6);
      ShowHolder(1, "You can get more", b, {0, -0.3f, 0});
      nextBtnCanvas = guide::Raise(nextBtn.get(), order + 9);
      if (GameObject* n = nextBtn.get()) n->SetActive(true);
      Ref<GameObject> ra(a), rb(b);
      // Capturing this is enough here, since AwaitTap checks that the guide is alive before it
      // calls the action from a tap.
      AwaitTap(nextBtn.get(), 0, [this, ra, rb, hide] {
        guide::Raise(ra.get(), order + 1);
        guide::Raise(rb.get(), order + 1);
        hide(nextBtn.get());
        hide(At(poss, 1));
        Next(1);
      });
      break;
    }
    case 1: {
      if (GameObject* m = At(gos, 2)) {
        m->SetActive(true);
        maskC = guide::Raise(m, order + 10);
      }
      CurrencyMallGuidePage* page = Page();
      if (!page) engine::log::Warning("SdkGuide: the guide is not on a currency-mall page");
      moneyC = guide::Raise(page ? page->GroupItem(0) : nullptr, order + 6);
      infoC = guide::Raise(page ? page->TaskInfo() : nullptr, order + 6);
      Ref<SdkGuide> self(this);
      // This action does not pass through AwaitTap, so it checks for itself that the guide exists
      // and that step 1 is still current.
      auto end = [self, hide] {
        SdkGuide* g = self.get();
        if (!g || Data::CurrencyMallGuideStep() != 1) return;
        hide(g->At(g->gos, 2));
        for (Canvas* c : {g->moneyC.get(), g->infoC.get()})
          if (c) c->SetSortingOrder(g->order + 1);
        g->Next(2);
      };
      // The pause lasts one second; without a delay component the step ends at once, so the guide
      // cannot get stuck in it.
      if (auto* delay = DelayComponent::Instance()) delay->DelayAction(end, 1);
      else end();
      break;
    }
    case 2: {
      GameObject* convert = At(gos, 3);
      convertBtnC = guide::Raise(convert, order + 6);
      ShowHolder(0, "When there are enough", convert, {0, 0.6f, 0});
      ShowHand(convert, {}, 0);
      AwaitTap(convert, 2, [this, hide] {
        if (Canvas* c = convertBtnC.get()) c->SetSortingOrder(order + 1);
        hide(At(poss, 0));
        Next(CardStepDue() ? 4 : 3);
      });
      break;
    }
    case 3: {
      // The end is stored before the tap, so a player who leaves without closing is not guided
      // again. AwaitTap therefore waits on -1, the value now stored.
      Data::SetCurrencyMallGuideStep(-1);
      GameObject* close = At(gos, 4);
      ShowHand(close, {}, 0);
      closeBtnC = guide::Raise(close, order + 6);
      AwaitTap(close, -1, [this, hide] {
        hide(hand.get());
        gameObject()->SetActive(false);
      });
      break;
    }
    case 4: {
      GameObject* card = At(gos, 5);
      ShowHand(card, {0, 0.15f, 0}, 80);
      cardbtnC = guide::Raise(card, order + 6);
      AwaitTap(card, 4, [this] {
        if (Canvas* c = cardbtnC.get()) c->SetSortingOrder(order + 1);
        // The card step comes before the closing step, so the number goes back from 4 to 3.
        Next(3);
      });
      break;
    }
    default:
      // A saved step the guide does not know would leave the dark layer over the page: end the guide.
      engine::log::Warning("SdkGuide: unknown step " + std::to_string(Data::CurrencyMallGuideStep()) + "; guide ended");
      Data::SetCurrencyMallGuideStep(-1);
      gameObject()->SetActive(false);
      break;
  }
}
