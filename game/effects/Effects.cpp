/*
 * Shows the board's short-lived effects and the HUD's flying coins. The pooled effects build a
 * view in Reset, place and play it in Init, which also arranges the return to the pool, and hide
 * it in Cleanup for the next use. Link also reports to the board: its landing calls
 * BubbleComponent::Brush, which the brush prop waits for. CoinFly is a component that runs one
 * tween sequence per Show and then switches itself off.
 */
#include "game/effects/Effects.h"

#include "frame/delay/DelayComponent.h"
#include "frame/pools/ObjectPoolUtils.h"
#include "frame/resources/Asset.h"
#include "frame/resources/ETUtils.h"
#include "frame/timing/UniformMotion.h"
#include "game/bubbles/Bubble.h"
#include "game/bubbles/BubbleComponent.h"
#include "game/bubbles/BoardHud.h"
#include "platform/fx/Effects.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"

using engine::GameObject;

namespace {

// A new instance of the template "game/" + name under the bubble parent, or none.
GameObject* Build(const char* name, engine::Ref<GameObject>& parent) {
  // On failure `parent` stays untouched and null is returned, so the effect's view remains unset
  // and a later Reset tries again.
  GameObject* p = BoardWindow::BubbleParent();
  if (!p) return nullptr;
  auto tpl = ETUtils::LoadAsset<TemplateAsset>("game", name);
  GameObject* go = tpl ? tpl->Instantiate(p) : nullptr;
  if (!go) {
    engine::log::Error(std::string("effects: the view template game/") + name + " is missing");
    return nullptr;
  }
  parent = p;
  go->transform().SetLocalScale({1, 1, 1});
  return go;
}

void ScaleParticles(GameObject* go, float scale) {
  // The `true` takes in inactive children too, which RedBurst needs because it switches its view
  // off before scaling.
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->scalingMode = engine::ParticleSystemScalingMode::Local;
    ps->gameObject()->transform().SetLocalScale({scale, scale, scale});
  }
}

void Replay(GameObject* go) {
  // Reaches active systems only, so a view or colour variant must be switched on before this call.
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
}

template <class T>
void RecycleLater(const std::shared_ptr<T>& self, float seconds) {
  // The captured pointer keeps the effect alive until it is handed back.
  DelayComponent::Instance()->DelayAction([self] { ObjectPoolUtils<T>::Recycle(self); }, seconds);
}

// Shows the effect at a local position and starts its particles again.
void ShowAt(GameObject* go, engine::Vec3 pos) {
  go->transform().SetLocalPosition(pos);
  go->SetActive(true);
  Replay(go);
}

void Hide(engine::Ref<GameObject>& view) {
  if (GameObject* go = view.get()) go->SetActive(false);
}

}  // namespace

void Boom::Reset() {
  if (!boomGo) boomGo = Build("boom", parent);
  if (GameObject* go = boomGo.get()) go->SetActive(true);
}
void Boom::Cleanup() { Hide(boomGo); }
void Boom::Init(engine::Vec3 pos) {
  if (GameObject* go = boomGo.get()) ShowAt(go, pos);
  // Runs without a view as well, otherwise the effect would never return to its pool.
  RecycleLater(shared_from_this(), 1.0f);
}

void RedBurst::Reset() {
  if (bubbleEff) return;
  GameObject* go = Build("RedBurst", parent);
  if (!go) return;
  bubbleEff = go;
  go->SetActive(false);
  ScaleParticles(go, psScaleFloat);
  effs.clear();
  for (const char* n : {"0", "1", "2", "3", "4"}) effs.emplace_back(go->FindChild(n));
}
void RedBurst::Cleanup() { Hide(bubbleEff); }
void RedBurst::Init(engine::Vec3 pos, int color) {
  if (GameObject* go = bubbleEff.get()) {
    const std::string name = std::to_string(color);
    // Variants are matched by object name: colour 2 shows only "2", and a colour outside 0 to 4
    // shows none. This precedes ShowAt so that just the chosen variant is replayed.
    for (auto& e : effs)
      if (GameObject* v = e.get()) v->SetActive(v->name() == name);
    ShowAt(go, pos);
  }
  RecycleLater(shared_from_this(), 0.5f);
}

void Link::Reset() {
  if (link_) return;
  GameObject* go = Build("link", parent);
  if (!go) return;
  link_ = go;
  go->transform().SetLocalPosition({0, 0, 0});
  ScaleParticles(go, psScaleFloat);
  go->SetActive(false);
}
void Link::Cleanup() { Hide(link_); }
void Link::Init(engine::Vec3 startPos, engine::Vec3 endPos, std::shared_ptr<Bubble>) {
  auto self = shared_from_this();
  // Has to run once per link, with or without a flight, because the board counts landings.
  auto landed = [self] {
    RecycleLater(self, 0.1f);
    if (BubbleComponent* board = BubbleComponent::Instance()) board->Brush();
  };
  GameObject* go = link_.get();
  if (!go || !UniformMotion::Instance()) {
    landed();  // nothing to fly: the landing counts at once
    return;
  }
  ShowAt(go, startPos);
  // The target is in world space, so the speed must be too: with a parent scale of 1.5 it is 5 *
  // 100 * 1.5 = 750 units per second.
  const float scale = go->transform().parent() ? go->transform().parent()->lossyScale().x : 1.0f;
  UniformMotion::Move(go->transform(), endPos, kLinkSpeed * kCanvasUnitsPerWorldUnit * scale, landed);
}

void CoinFly::Start() {
  // A target that is already set wins over the path.
  if (target || targetPath.empty()) return;
  GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  target = root->Find(targetPath);
  if (!target) engine::log::Error("CoinFly: no target " + targetPath);
}

void CoinFly::Show() {
  auto& rng = BubbleComponent::random();
  target1 = {static_cast<float>(rng.Int(-value, value)), static_cast<float>(rng.Int(-value, value)), 0};
  time = rng.Float(0.2f, 0.6f);
  GameObject* go = gameObject();
  go->SetActive(true);
  engine::Transform& t = go->transform();
  // Stops a flight still running from an earlier Show, which would otherwise fight over position
  // and scale.
  engine::tween::DOKill(t);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({2, 2, 2});
  // Read once, so a target that moves later isn't followed. Without a target the coin flies back
  // to its start.
  const engine::Vec3 to = target ? target->transform().position() : t.position();
  engine::Ref<GameObject> self(go);
  // The 0.2 s of the Insert equals the scatter plus the pause, so shrinking and flight run
  // together; change one and the other must follow. With time 0.4 the coin scatters until 0.1 s,
  // rests until 0.2 s and arrives at 0.6 s.
  engine::tween::NewSequence()
      .Append(engine::tween::DOLocalMove(t, target1, 0.1f).SetEase(engine::tween::Ease::Linear))
      .AppendInterval(0.1f)
      .Append(engine::tween::DOMove(t, to, time).SetEase(engine::tween::Ease::Linear))
      .Insert(0.2f, engine::tween::DOScale(t, 1.0f, time).SetEase(engine::tween::Ease::Linear))
      .OnComplete([self] {
        if (GameObject* g = self.get()) g->SetActive(false);
      });
}
