/*
 * Turns taps and props into changes of the bubble grid and plays them out over time. OnBubbleClick
 * asks rules_ for an outcome that fits downType and hands it to Elimination, Bomb or Brush; these
 * pop cells, and Settle moves the bubbles that remain. The grid changes as soon as an outcome is
 * applied, while the tweens wait in Later, whose epoch_ check ties them to the current board.
 * EndOfSettle then reopens the board, or pops what is left and leads to LevelUp. NewGame empties
 * grid and rules, and Fill starts both again from one board 0.25 s later.
 */
#include "game/bubbles/BubbleComponent.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "frame/data/Data.h"
#include "frame/delay/DelayComponent.h"
#include "frame/pools/ObjectPoolUtils.h"
#include "frame/sound/SoundComponent.h"
#include "frame/tables/TableGameConfig.h"
#include "frame/timing/TimeHelper.h"
#include "game/board/BoardText.h"
#include "game/bubbles/Bubble.h"
#include "game/effects/Effects.h"
#include "game/hud/HudGame.h"
#include "game/bubbles/BoardHud.h"
#include "game/player/GamePlayerComponent.h"
#include "platform/log/Log.h"
#include "reward_sdk/core/host/SDKCallBack.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/report/TrackModel.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/extensions/framework/SDKExtendsAFReport.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"

using board::Cell;
using SeType = SoundClassify::SeType;
namespace sdk = Drelmo::Sorvik::QXSDK;

namespace {

void PlaySe(SeType type) {
  if (SoundComponent* s = SoundComponent::Instance()) s->PlaySe(type, 1);
}

// Not tied to a board: the action also runs after a NewGame, so steps that touch bubbles go
// through Later instead. The delay component must already exist.
void Delay(std::function<void()> fn, float seconds) { DelayComponent::Instance()->DelayAction(std::move(fn), seconds); }

void SetGuideStep(int step) {
  // Stored before the HUD is called, because the call itself carries no step.
  Data::SetGuideStep(step);
  BoardHud::Call(BoardHud::setGuideStep);
}

}  // namespace

board::Rng& BubbleComponent::random() {
  // Seeded once, at the first call; all callers then draw from the same sequence.
  static board::Rng rng(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return rng;
}

void BubbleComponent::Awake() {
  Publish(this);
  TimeHelper::SignUpdate();
  // A box's counter starts again when its view reports that it was destroyed (0).
  auto resetOnDestroy = [](void (*setCount)(int)) {
    // Only the result 0 clears the counter; other results leave it alone.
    return std::make_shared<sdk::SDKCallBack>([setCount](int r) {
      if (r == 0) setCount(0);
    });
  };
  bubbleCallBack = resetOnDestroy(&Data::SetBubbleBoxCount);
  floatCallBack = resetOnDestroy(&Data::SetFloatBoxCount);
  PopupBoxCallBack = resetOnDestroy(&Data::SetPopupBoxCount);
  Recovery();
  InstallHudForms();
}

void BubbleComponent::InstallHudForms() {
  // Each form looks the board up when it is called and captures nothing, so it still has a defined
  // answer when there is no board: no action, false, Elimination or null.
  HudGame::newGame = [] {
    if (BubbleComponent* b = Instance()) b->NewGame();
  };
  HudGame::refresh = [] {
    BubbleComponent* b = Instance();
    return b && b->Refresh();
  };
  HudGame::getDownType = [] {
    BubbleComponent* b = Instance();
    return static_cast<int>(b ? b->downType : DownType::Elimination);
  };
  HudGame::setDownType = [](int mode) {
    if (BubbleComponent* b = Instance())
      if (mode >= 0 && mode <= static_cast<int>(DownType::Brush)) b->downType = static_cast<DownType>(mode);
  };
  HudGame::canProp = [] { return canProp && Instance() && Instance()->CanRefresh(); };
  HudGame::getBubbleBtn = [](int id) -> engine::GameObject* {
    BubbleComponent* b = Instance();
    Bubble* bubble = b ? b->GetBubble(id) : nullptr;
    return bubble ? bubble->btn.get() : nullptr;
  };
}

void BubbleComponent::Later(std::function<void()> fn, float seconds) {
  // Callers capture a bare `this`, which holds only because fn is skipped when the component is
  // gone or epoch_ has moved on. A step queued in epoch 3 is dropped once NewGame has made it 4.
  engine::Ref<BubbleComponent> self(this);
  const int epoch = epoch_;
  Delay(
      [self, epoch, fn = std::move(fn)] {
        BubbleComponent* b = self.get();
        if (b && b->epoch_ == epoch) fn();
      },
      seconds);
}

void BubbleComponent::PlayBoom(float delay) {
  Delay([] { PlaySe(SeType::Boom1); }, delay);
}

std::shared_ptr<Bubble> BubbleComponent::Take(Cell c) {
  // An empty cell gives null, which callers must test. The cell must lie inside the grid; nothing
  // here checks it.
  std::shared_ptr<Bubble> b = std::move(bubbles[c.x][c.y]);
  bubbles[c.x][c.y].reset();
  return b;
}

// ---- taps ------------------------------------------------------------------------------------------------

void BubbleComponent::OnBubbleClick(Bubble& b) {
  // A popped bubble keeps its x and y while its cell may be empty or hold another one, so the cell
  // must still point to this very bubble. InGrid has to come before the indexing.
  if (!b.canTouch || !board::InGrid(b.x, b.y) || bubbles[b.x][b.y].get() != &b) return;
  const Cell cell = board::MakeCell(b.x, b.y);
  switch (downType) {
    case DownType::Brush: {
      const board::TapOutcome out = rules_.Tap(cell, DownType::Brush);
      if (out.result != board::TapResult::BrushStarted) return;
      // Touch stays off while the links fly; the Brush() that receives the rules' outcome turns it
      // on again.
      SetTouch(false);
      Brush(b, out);
      return;
    }
    case DownType::Bomb: {
      const board::TapOutcome out = rules_.Tap(cell, DownType::Bomb);
      if (out.result != board::TapResult::BombArmed) return;
      b.willElimination = true;
      Bomb(b);
      GamePlayerComponent* player = GamePlayerComponent::Instance();
      const int propLevel = BoardHud::PropLevel();
      // On the prop level a bomb moves the guide on by one stage. With both states 0, the first
      // bomb sets state 1 to 2 and shows step 2; the next finds state 1 taken, sets state 2 to 1
      // and shows step 3; after that the step becomes -1.
      if (Data::Level() == propLevel && player) {
        if (player->GetPropGuideState(1) == 0) {
          player->SetPropGuideState(1, 2);
          SetGuideStep(2);
        } else if (player->GetPropGuideState(2) == 0) {
          player->SetPropGuideState(2, 1);
          SetGuideStep(3);
        } else {
          SetGuideStep(-1);
        }
      } else if (Data::GuideStep() != -1) {
        SetGuideStep(-1);
      }
      return;
    }
    case DownType::Elimination: {
      const board::TapOutcome out = rules_.Tap(cell, DownType::Elimination);
      if (out.result == board::TapResult::Refused) return;
      // Nothing pops. The flags are cleared across the whole grid, but they don't decide pops
      // here: ApplyPops takes its cells from the rules' outcome.
      if (out.result == board::TapResult::Lone) {
        for (auto& column : bubbles)
          for (auto& cellBubble : column)
            if (cellBubble) cellBubble->willElimination = false;
      } else {
        Elimination(b, out);
      }
      if (Data::GuideStep() == 12) SetGuideStep(-1);
      return;
    }
  }
}

void BubbleComponent::Elimination(Bubble&, const board::TapOutcome& out) {
  count = out.pop.praise;
  ClickCount();
  // Must run before ApplyPops takes the popped bubbles out of the grid, since SetTouch reaches
  // only bubbles still in it.
  SetTouch(false);
  max = out.pop.maxRing;
  // The falls start 0.2 s after the last ring. With maxRing 3 the rings pop at 0, 0.1, 0.2 and 0.3
  // s, the falls begin at 0.5 s and the slides at 0.6 s.
  ApplyPops(out.pop, 0, true, (max + 2) * 0.1f);
  ShowTips(count);
}

void BubbleComponent::ApplyPops(const board::PopOutcome& out, float popDelay, bool rings, float moveDelay) {
  int ring = -1;
  for (const board::Pop& p : out.pops) {
    std::shared_ptr<Bubble> b = Take(p.cell);
    if (!b) continue;
    b->willElimination = true;
    b->Recycle(rings ? 0.1f * p.ring : popDelay, true);
    // One sound per ring. This needs the pops grouped by ring, because a ring that came back later
    // in the list would sound again.
    if (rings && p.ring != ring) {
      // The tapped bubble's sound waits a zero delay; each ring's sound is asked for at once.
      if (p.ring == 0)
        PlayBoom(0);
      else
        PlaySe(SeType::Boom1);
      ring = p.ring;
    }
  }
  if (!rings) {
    if (popDelay > 0)
      PlayBoom(popDelay);
    else
      PlaySe(SeType::Boom1);
  }
  // Comes after the loop because Settle writes bubbles straight into the emptied cells and would
  // overwrite one still standing there.
  Settle(out.settle, moveDelay);
}

// ---- settling --------------------------------------------------------------------------------------------

void BubbleComponent::Settle(const board::Settle& s, float time) {
  std::vector<Moved> falls, slides;
  // The order of the moves matters: a target must be vacated before a bubble is put there. The
  // logical y changes now and the view follows later; a fall from y 5 to y 3 is stored as 2 cells.
  for (const board::Move& m : s.falls) {
    std::shared_ptr<Bubble> b = Take(m.from);
    if (!b) continue;
    b->y = m.to.y;
    falls.push_back({b, b->generation(), m.from.y - m.to.y});
    bubbles[m.to.x][m.to.y] = std::move(b);
  }
  // Slide sources are looked up after all falls have been applied, so they name the cells as they
  // are after falling. The leftovers are in turn looked up after the slides.
  for (const board::Move& m : s.slides) {
    std::shared_ptr<Bubble> b = Take(m.from);
    if (!b) continue;
    b->x = m.to.x;
    slides.push_back({b, b->generation(), m.from.x - m.to.x});
    bubbles[m.to.x][m.to.y] = std::move(b);
  }
  std::vector<std::shared_ptr<Bubble>> leftovers;
  for (Cell c : s.leftovers)
    if (auto b = Take(c)) leftovers.push_back(std::move(b));

  // Bubbles are pooled, so a pointer may belong to a new use by the time this runs. The generation
  // noted above tells the two apart, and a bubble that has changed hands is not moved.
  Later(
      [falls] {
        for (const Moved& m : falls)
          if (m.bubble->generation() == m.generation) m.bubble->MoveDown(m.cells);
      },
      time);
  const bool over = s.over;
  Later(
      [this, slides, leftovers, over] {
        for (const Moved& m : slides)
          if (m.bubble->generation() == m.generation) m.bubble->MoveLeft(m.cells);
        EndOfSettle(leftovers, over);
      },
      time + 0.1f);
}

void BubbleComponent::EndOfSettle(const std::vector<std::shared_ptr<Bubble>>& leftovers, bool over) {
  // Reported first, so that the rules have finished the settle before touch is turned back on.
  rules_.SettleDone();
  if (!over) {
    SetTouch(true);
    return;
  }
  count = 0;
  for (const auto& b : leftovers) {
    b->Recycle(0.1f * count, true);
    PlayBoom(0.1f * count);
    ++count;
  }
  // Waits until the leftovers have popped one by one. With 5 of them the pops come at 0 to 0.4 s
  // and LevelUp at 0.8 s; with none it comes after 0.3 s.
  Later([this] { LevelUp(); }, 0.1f * count + 0.3f);
}

void BubbleComponent::LevelUp() {
  // The order is the sequence's. Data::Level() is read anew in each step, so steps placed after
  // RaiseLevel report the new level and steps before it the old one.
  for (board::LevelUpStep step : board::LevelUpSequence()) {
    if (levelUpObserver) levelUpObserver(step);
    switch (step) {
      case board::LevelUpStep::RaiseLevel: Data::SetLevel(Data::Level() + 1); break;
      case board::LevelUpStep::AddNewcomerWelfareData:
        sdk::PlayerInfo::AddNewcomerWelfareData(sdk::PlayerInfo::NewcomerWelfareTaskType::game_level, 1);
        break;
      case board::LevelUpStep::TrackGamePass: sdk::SDKReport::TrackGamePass(Data::Level()); break;
      case board::LevelUpStep::SetGameLevel:
        Drelmo::Sorvik::QXSDKExtends::QXCurrencyMallModel::SetGameLevel(Data::Level());
        break;
      case board::LevelUpStep::ReportGamelevelTimes: Drelmo::Sorvik::QXSDKExtends::SDKExtendsAFReport::Report("gamelevel_times"); break;
      case board::LevelUpStep::Slot:
        BoardHud::Call(BoardHud::slot);
        break;
    }
  }
}

// ---- counting and praise ---------------------------------------------------------------------------------

void BubbleComponent::ShowTips(int n) {
  const int tip = board::PraiseTip(n);
  // A negative tip means no praise; any other must be 0 to 2, as it indexes kSounds.
  if (tip < 0) return;
  if (BoardHud::showTips) BoardHud::showTips(tip);
  static constexpr SeType kSounds[] = {SeType::Cool, SeType::Nice, SeType::Crazy};
  PlaySe(kSounds[tip]);
}

void BubbleComponent::ClickCount() {
  board::TapCounters c{Data::CardCount(), Data::BubbleBoxCount(), Data::FloatBoxCount(), Data::PopupBoxCount(),
                       Data::EliminateCount()};
  const board::BoxAsks asks = board::ClickCount(c);
  // Stored before the boxes are shown: a box's callback sets its counter to 0, and storing
  // afterwards could overwrite that reset.
  Data::SetCardCount(c.CardCount);
  Data::SetBubbleBoxCount(c.BubbleBoxCount);
  Data::SetFloatBoxCount(c.FloatBoxCount);
  Data::SetPopupBoxCount(c.PopupBoxCount);
  if (asks.bubbleBox) sdk::BubbleModel::Instance().Show(engine::Vec3{0, 0, 0}, bubbleCallBack);
  if (asks.floatBox) sdk::FloatModel::Instance().Show(floatCallBack);
  if (asks.popupBox) sdk::PopupBoxModel::Instance().Show(PopupBoxCallBack);
  Data::SetEliminateCount(c.EliminateCount);
}

void BubbleComponent::SetTouch(bool flag) {
  canProp = flag;
  for (auto& column : bubbles)
    for (auto& b : column)
      if (b) b->canTouch = flag;
}

void BubbleComponent::Remove(int x, int y, const Bubble* bubble) {
  // The pointer comparison keeps a late call for an old bubble from emptying a cell that another
  // one has since taken.
  if (board::InGrid(x, y) && bubbles[x][y].get() == bubble) bubbles[x][y].reset();
}

Bubble* BubbleComponent::GetBubble(int id) {
  // The cell is picked on the rules' board but read from the grid. After Recovery and before Fill
  // the rules can hold bubbles the grid doesn't have, so null is possible even for an occupied
  // cell.
  const std::optional<Cell> c = board::PickCell(rules_.board(), id, random());
  return c ? At(*c) : nullptr;
}

// ---- props -----------------------------------------------------------------------------------------------

namespace {
board::PropCounts ReadProps() {
  return {Data::BombCount(), Data::RefreshCount(), Data::BrushCount(),
          Data::UseProp1(),  Data::UseProp2(),     Data::UseProp3()};
}
void WriteProps(const board::PropCounts& p) {
  // RefreshCount is left out on purpose: the HUD spends that stock, and writing this copy back
  // could undo it.
  Data::SetBombCount(p.BombCount);
  Data::SetBrushCount(p.BrushCount);
  Data::SetUseProp1(p.UseProp1);
  Data::SetUseProp2(p.UseProp2);
  Data::SetUseProp3(p.UseProp3);
}
}  // namespace

void BubbleComponent::ReportSkill(const board::PropCounts& p) {
  sdk::TrackModel::Values values;
  // A second, ordered copy, so that the log shows the properties in the order they were listed.
  nlohmann::ordered_json shown = nlohmann::ordered_json::object();
  for (const auto& [k, v] : board::SkillClickProperties(p)) {
    values[k] = v;
    shown[k] = v;
  }
  const std::string text = shown.dump();
  sdk::TrackModel::ReportEvent("skill_click", values, [text] {
    engine::log::Debug("<color=#737373>上报事件：skill_click 属性：" + text + "</color>");
  });
}

void BubbleComponent::Bomb(Bubble& b) {
  ClickCount();
  const engine::Vec2 p = b.GetPos();
  ObjectPoolUtils<::Boom>::GetObj()->Init({p.x, p.y, 0});
  board::PropCounts props = ReadProps();
  board::UseBomb(props);
  WriteProps(props);
  ReportSkill(props);
  // Set before the HUD call, so that a HUD reading the mode finds the bomb already spent.
  downType = DownType::Elimination;
  BoardHud::Call(BoardHud::setBtnState);
  PlaySe(SeType::BombProp);
  // Touch stays on during this 1 s fuse, so the board may change; the blast's cells are therefore
  // worked out only in Blast. A NewGame drops the blast.
  Later([this] { Blast(); }, 1.0f);
}

void BubbleComponent::Blast() {
  const board::PopOutcome out = rules_.Blast();
  if (out.pops.empty()) return;  // its bubble popped during the fuse, or the board ended
  ShowTips(out.praise);
  ApplyPops(out, 0.05f, false, 0.05f);
  if (Data::GuideStep() == 1) SetGuideStep(2);
}

void BubbleComponent::Brush(Bubble& b, const board::TapOutcome& out) {
  ClickCount();
  _bubbleType = out.colour;
  board::PropCounts props = ReadProps();
  board::UseBrush(props);
  WriteProps(props);
  ReportSkill(props);
  downType = DownType::Elimination;
  BoardHud::Call(BoardHud::setBtnState);
  brushCount = 0;
  _brushCount = 0;
  std::shared_ptr<Bubble> from = b.shared_from_this();
  for (Cell c : out.links) {
    ++brushCount;
    std::shared_ptr<Bubble> to = bubbles[c.x][c.y];
    // Links leave 0.05 s apart, the first after 0.05 s. Both ends are read at departure, and the
    // captured pointers keep the bubbles alive until then. A target without a view gives the world
    // origin, but the link is still sent, because the rules count landings.
    Later(
        [from, to] {
          const engine::Vec2 start = from->GetPos();
          engine::GameObject* view = to ? to->bubbleGo.get() : nullptr;
          const engine::Vec3 end = view ? view->transform().position() : engine::Vec3{};
          auto link = ObjectPoolUtils<Link>::GetObj();
          link->Init({start.x, start.y, 0}, end, to);
        },
        brushCount * 0.05f);
  }
}

void BubbleComponent::Brush() {
  ++_brushCount;
  const std::optional<board::PopOutcome> out = rules_.LinkLanded();
  // This landing brought no outcome, so the grid stays as it is.
  if (!out) return;
  if (out->pops.empty()) {
    if (!rules_.Over()) SetTouch(true);
    return;
  }
  for (const board::Pop& p : out->pops)
    if (auto b = Take(p.cell)) b->Recycle(0, true);
  PlaySe(SeType::Boom1);
  // Touch returns before the settle has played, so until EndOfSettle only the rules can turn a tap
  // down.
  SetTouch(true);
  ShowTips(out->praise);
  Settle(out->settle, 0);
  if (Data::GuideStep() != -1) SetGuideStep(-1);
}

bool BubbleComponent::Refresh() {
  // The flag marks a refresh made while the stored Data::Refresh() is 0. It is set to 1 only after
  // a success, so a refused attempt neither uses up that mark nor touches the props.
  if (!rules_.Refresh(random(), Data::Refresh() == 0)) {
    engine::log::Warning("BubbleComponent: Refresh refused while the board is busy");
    return false;
  }
  board::PropCounts props = ReadProps();
  board::UseRefresh(props);
  WriteProps(props);
  ReportSkill(props);
  PlaySe(SeType::RefreshProp);
  for (int i = 0; i < board::kCells; ++i) {
    const Cell c = board::CellOf(i);
    if (Bubble* b = At(c)) b->Refresh(rules_.board().At(c));
  }
  if (Data::Refresh() == 0) Data::SetRefresh(1);
  return true;
}

// ---- boards ----------------------------------------------------------------------------------------------

void BubbleComponent::NewGame() {
  // Raised first, so that pending steps of the old board are dropped while the Fill queued below
  // belongs to the new one. A second NewGame within 0.25 s drops that Fill too, and only the last
  // one runs.
  ++epoch_;
  Data::SetEliminateCount(0);
  for (auto& column : bubbles)
    for (auto& cell : column)
      if (auto b = std::move(cell)) b->Recycle(0, false);
  rules_.Start(board::Board{});
  randomIndex = LvRandom();
  goIds = 0;
  fillPending_ = true;
  Later([this] { Fill(); }, 0.25f);
}

int BubbleComponent::LvRandom() const {
  const auto& rows = TableGameConfigList::inst().list;
  return rows ? board::LvRandom(*rows, Data::Level()) : -1;
}

void BubbleComponent::Fill() {
  fillPending_ = false;
  std::optional<std::string> layout;
  if (randomIndex != -1) layout = TableGameConfigList::inst().config(randomIndex);
  const board::Fill fill = board::ChooseFill(Data::Starts(), layout, Data::Level(), random());
  // Clears the rejected save so that the next fill doesn't meet it again.
  if (fill.savedDiscarded) Data::SetStarts("");
  if (!fill.error.empty()) engine::log::Error("BubbleComponent: " + fill.error);
  rules_.Start(fill.board);
  for (const board::Placement& p : fill.placements) {
    auto b = ObjectPoolUtils<Bubble>::GetObj();
    // A pooled bubble may still carry the marker of its last use.
    b->_box = 0;
    b->id = goIds++;
    b->_name = "bubble" + std::to_string(b->id);
    // Later waves drop later: wave 10 starts after 0.2 s.
    b->Init(p.colour, p.cell.x, p.cell.y, 0.02f * p.wave);
    bubbles[p.cell.x][p.cell.y] = std::move(b);
  }
  BoardHud::Call(BoardHud::showNewLevel);
  BoardHud::Call(BoardHud::comeInAnimation);
}

void BubbleComponent::Save() {
  if (fillPending_) return;  // the board is between two fills: keep the stored one
  Data::SetStarts(board::WriteSavedBoard(rules_.board()));
}

void BubbleComponent::Recovery() {
  const std::string saved = Data::Starts();
  if (saved.empty()) return;
  std::string error;
  // Only the rules receive the board here; Fill reads the stored text again and creates the
  // bubbles. An unreadable text stays stored until then.
  if (auto b = board::ReadSavedBoard(saved, &error))
    rules_.Start(*b);
  else
    engine::log::Warning("BubbleComponent: the saved board is unreadable (" + error + "); the next board replaces it");
}
