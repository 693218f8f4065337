/*
 * Builds one reel's items and moves them through a timed spin. Layout must come first, since it
 * sets the geometry and creates the items. StartScroll then fixes the distance and start heights,
 * and a routine advances curTime each frame, placing the items through ReelMaths. When the time is
 * up, the items are snapped to the grid and the finish callback runs.
 */
#include "reward_sdk/scenes/slot/ScrollMachine.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/scenes/slot/MachineItem.h"

namespace Drelmo::Sorvik::QXSDK {

void ScrollMachine::Layout(int index) { Layout(index, SlotModel::Instance().slotConfig.awards); }

void ScrollMachine::Layout(int index, const std::vector<YRAward>& awards) {
  curIndex = index;
  if (!hasCurve) engine::log::Error("slot reel " + std::to_string(curIndex) + ": no spin curve, moving linearly");
  geometry = ReelMaths::Make(static_cast<int>(std::min<size_t>(awards.size(), 9)), itemSize.y,
                             static_cast<float>(interval));
  AddMachineItem(awards);
}

void ScrollMachine::AddMachineItem(const std::vector<YRAward>& awards) {
  for (auto& old : machineItemList)
    if (MachineItem* item = old.get()) item->gameObject()->Destroy();
  machineItemList.clear();
  for (int i = 0; i < geometry.count; ++i) {
    engine::GameObject* made = engine::Template::Instantiate(matchineItem, gameObject());
    if (!made) {
      engine::log::Error("slot reel " + std::to_string(curIndex) + ": no item template " + matchineItem);
      return;
    }
    made->SetName("scrollItem_" + std::to_string(i));
    made->SetActive(true);
    engine::Transform& t = made->transform();
    t.SetLocalScale(engine::Vec3::One());
    t.SetAnchoredPosition({0, ReelMaths::StartHeight(geometry, i)});
    auto* item = made->GetOrAddComponent<MachineItem>();
    // Awards beyond the end of randomSprites get a null sprite, so the two lists may differ in
    // length.
    item->Layout(awards[i], i < static_cast<int>(randomSprites.size()) ? randomSprites[i] : nullptr);
    machineItemList.emplace_back(item);
  }
}

void ScrollMachine::StartScroll(int id, std::function<void()> action) {
  stopId = id;
  finishCallback = std::move(action);
  // stopId must be set by now, because the distance depends on which item carries that award.
  runDis = GetTotalDis();
  SetItemStartPos();
  curTime = 0;
  spinning = true;
  StartRoutine(Scroll());
}

MachineItem* ScrollMachine::GetAwardItem() const {
  // Award ids are text, so the number is converted before comparing; with duplicate ids the first
  // item wins.
  std::string id = std::to_string(stopId);
  for (const auto& ref : machineItemList)
    if (MachineItem* item = ref.get(); item && item->data.id == id) return item;
  return nullptr;
}

float ScrollMachine::GetTotalDis() const {
  MachineItem* award = GetAwardItem();
  if (!award) {
    engine::log::Error("slot reel " + std::to_string(curIndex) + ": no item with award " + std::to_string(stopId));
    // With height 0 the reel makes turns - 1 whole turns, so each item ends where it began.
    return ReelMaths::TotalDistance(geometry, 0, turns);
  }
  return ReelMaths::TotalDistance(geometry, award->transform().localPosition().y, turns);
}

void ScrollMachine::SetItemStartPos() {
  for (auto& ref : machineItemList)
    if (MachineItem* item = ref.get()) item->startPos = item->transform().localPosition();
}

void ScrollMachine::SetPosition(float timePercent) {
  float moved = ReelMaths::Progress(hasCurve ? &curve : nullptr, timePercent) * runDis;
  for (auto& ref : machineItemList) {
    MachineItem* item = ref.get();
    if (!item) continue;
    // Each frame works from the spin's start height, not the last position, so rounding does not
    // build up from frame to frame.
    engine::Vec3 p = item->startPos;
    item->transform().SetLocalPosition({p.x, ReelMaths::HeightAfter(geometry, p.y, moved), 0});
  }
}

void ScrollMachine::Land() {
  for (auto& ref : machineItemList) {
    MachineItem* item = ref.get();
    if (!item) continue;
    engine::Vec3 p = item->transform().localPosition();
    // Removes rounding left by the wrap, as the next spin measures from these heights.
    item->transform().SetLocalPosition({p.x, ReelMaths::Snap(geometry, p.y), 0});
  }
}

engine::Routine ScrollMachine::Scroll() {
  // Staggers the reels: index 1 waits 0 s, index 2 waits 0.3 s and index 3 waits 0.6 s.
  co_await engine::WaitSeconds((curIndex - 1) * 0.3);
  while (true) {
    if (curTime / scrollTime > 1) {
      Land();
      spinning = false;
      if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay("GameSlotStop", 1);
      // The copy keeps the function alive while it runs, even if it calls StartScroll and so
      // replaces finishCallback.
      if (auto done = finishCallback) done();
      co_return;
    }
    curTime += engine::Time::deltaTime();
    SetPosition(curTime / scrollTime);
    co_await engine::WaitForEndOfFrame();
  }
}

}  // namespace Drelmo::Sorvik::QXSDK
