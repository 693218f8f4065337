/*
 * Turns one game's task list into a card of rows and carries a row's claim through to the server.
 * PlanOf first decides from the data alone which rows exist and in what state; ShowContent then
 * builds them and wires their buttons by that state. A claim goes from ClaimClick, through an ad
 * when the task asks for one, to OnClaim, which marks the row received or reloads the page. The
 * claiming flag lives on the page, so while one claim runs, claim clicks on the page's other cards
 * are ignored too.
 */
#include "reward_sdk/extensions/malls/QXIntegralWallItem.h"

#include "frame/language/LanguagesTool.h"
#include "frame/resources/LoadUtils.h"
#include "frame/utils/ColorUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {

// Rows begin at child index 3. A fourth fixed child in the template would be taken for a row and
// destroyed by the next ShowContent unless this number changes with it.
constexpr size_t kFixedChildren = 3;

std::string Progress(int current, int levels) { return std::to_string(current) + "/" + std::to_string(levels); }

engine::GameObject* Child(engine::GameObject* o, const char* name) { return o ? o->FindDeep(name) : nullptr; }

// An empty path leaves the picture the template came with, so sprite fields may be left out.
void SetSprite(engine::GameObject* o, const std::string& path) {
  auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
  if (image && !path.empty()) image->SetSprite(engine::Sprites::Load(path));
}

}  // namespace

// The order of the tests decides the state. Example: invitedType 2 with an install task, a claimed
// task of 10 levels and an unclaimed one at 12 of 20 gives two rows, task 1 Received "10/10" and
// task 2 GO "12/20", with takedNumber 2 of 3, so the card stays visible.
QXIntegralWallItem::Plan QXIntegralWallItem::PlanOf(const QXIntegralItem& game) {
  Plan plan;
  for (size_t i = 0; i < game.tasks.size(); ++i) {
    const QXIntegralItemTask& t = game.tasks[i];
    const bool install = t.gameCode == "install";
    // Tested before taked, so this install gets no row even when it is marked as claimed, yet
    // still counts towards hiding the card.
    if (install && game.invitedType == 2) {
      ++plan.takedNumber;
      continue;
    }
    if (t.taked == 1) {
      ++plan.takedNumber;
      plan.rows.push_back({i, State::Received, Progress(t.levels, t.levels)});
    } else if (install && game.invitedType == 0) {
      // An unclaimed install with an invitedType other than 0 or 2 falls through and is judged by
      // its levels like the other tasks.
      plan.rows.push_back({i, State::Install, Progress(0, t.levels)});
    } else if (t.currentLevel < t.levels) {
      plan.rows.push_back({i, State::GO, Progress(t.currentLevel, t.levels)});
    } else {
      plan.rows.push_back({i, State::Claim, Progress(t.levels, t.levels)});
    }
  }
  // A game without tasks is hidden as well, since 0 >= 0.
  plan.hidden = plan.takedNumber >= static_cast<int>(game.tasks.size());
  return plan;
}

const char* QXIntegralWallItem::TextKey(State state) {
  switch (state) {
    case State::Received: return "Received";
    case State::Install: return "Install";
    case State::GO: return "GO";
    case State::Claim: return "Claim";
  }
  return "";
}

// A key that is absent or not a string keeps the current value, and so does a colour that cannot
// be parsed, so the defaults in the class survive a partial template.
void QXIntegralWallItem::ReadFields(const nlohmann::json& fields) {
  auto color = [&](const char* key, engine::Color& out) {
    auto it = fields.find(key);
    if (it != fields.end() && it->is_string()) out = ColorUtils::TryParseHtmlColor(it->get<std::string>()).value_or(out);
  };
  auto text = [&](const char* key, std::string& out) {
    auto it = fields.find(key);
    if (it != fields.end() && it->is_string()) out = it->get<std::string>();
  };
  color("installColor", installColor);
  color("claimColor", claimColor);
  color("goColor", goColor);
  color("receivedColor", receivedColor);
  text("installBg", installBg);
  text("claimBg", claimBg);
  text("goBg", goBg);
  text("receivedBg", receivedBg);
  text("coinIcon", coinIcon);
  text("moneyIcon", moneyIcon);
}

void QXIntegralWallItem::Awake() { task_content = gameObject(); }

std::vector<engine::GameObject*> QXIntegralWallItem::rows() const {
  std::vector<engine::GameObject*> out;
  engine::GameObject* content = task_content.get();
  if (!content) return out;
  for (size_t i = kFixedChildren; i < content->childCount(); ++i)
    if (engine::GameObject* row = content->child(i); row && row->IsAlive()) out.push_back(row);
  return out;
}

// May be called again on the same card: the old rows go first and the count restarts from the new
// plan.
void QXIntegralWallItem::ShowContent(QXIntegralWallView* page, const QXIntegralItem& game) {
  _wallView = page;
  integralItem = game;
  // Read here too: a card made while its page is being built fills before its own Awake runs.
  if (!task_content) task_content = gameObject();
  if (auto* refs = taskItem.empty() ? GetComponent<engine::ReferenceCollector>() : nullptr)
    taskItem = refs->GetResource("taskItem");
  takedNumber = 0;
  for (engine::GameObject* row : rows()) row->Destroy();
  if (auto* banner = Child(gameObject(), "banner"))
    if (!game.image.empty()) LoadUtils::SetImage(game.image, banner->GetComponent<engine::Image>());
  const auto& config = QXIntegralWallModel::Instance().integralWallConfig;
  isWithdraw = config && config->rewardType == 1;

  const Plan plan = PlanOf(game);
  takedNumber = plan.takedNumber;
  engine::GameObject* content = task_content.get();
  for (const Row& r : plan.rows) {
    engine::GameObject* row = content && !taskItem.empty() ? engine::Template::Instantiate(taskItem, content) : nullptr;
    // Each row uses the same template, so one failure ends the loop with a single warning.
    if (!row) {
      engine::log::Warning("offer wall: no row template on " + gameObject()->name());
      break;
    }
    row->SetActive(true);
    // r.task is not the row's position: a hidden install leaves a gap, so the first row may belong
    // to task 1.
    const QXIntegralItemTask& task = game.tasks[r.task];
    QXExtendsView::SetRowText(row, "Text", "+" + core::DoubleExtensions::ToCurrencyString(task.amount, true));
    QXExtendsView::SetRowText(row, "des", engine::EscapeRichText(task.title));
    if (isWithdraw) {
      engine::GameObject* icon = row->Find("icon");
      SetSprite(icon, moneyIcon);
      // In cash mode the icon takes the rotation of the amount text, so the two stay aligned when
      // the template tilts the text.
      if (engine::GameObject* amount = row->Find("Text"); icon && amount)
        icon->transform().SetLocalEulerAngles(amount->transform().localEulerAngles());
    } else {
      SetSprite(row->Find("icon"), coinIcon);
    }
    SetState(*row, r.state, r.progress);
    auto* button = Child(row, "btn") ? Child(row, "btn")->GetOrAddComponent<engine::Button>() : nullptr;
    if (!button) continue;
    // Listeners can outlive the card or the row, so they hold Refs that are checked at click time.
    // A Received row gets no listener.
    engine::Ref<QXIntegralWallItem> self(this);
    const std::string code = task.gameCode;
    const int id = task.id;
    if (r.state == State::Install || r.state == State::GO) {
      button->onClick.AddListener([self, code, id] {
        if (QXIntegralWallItem* card = self.get()) QXIntegralWallModel::OpenGame(card->integralItem, code, id);
      });
    } else if (r.state == State::Claim) {
      engine::Ref<engine::GameObject> rowRef(row);
      const size_t index = r.task;
      button->onClick.AddListener([self, index, rowRef] {
        if (QXIntegralWallItem* card = self.get()) card->ClaimClick(index, rowRef);
      });
    }
  }
  if (plan.hidden) gameObject()->SetActive(false);
}

// The two arrays follow the order of the State enum, which is used as their index; reordering the
// enum means reordering both. The progress text takes goColor for GO, claimColor for Claim and
// receivedColor for Received and Install.
void QXIntegralWallItem::SetState(engine::GameObject& row, State state, const std::string& progress) {
  const engine::Color colors[] = {receivedColor, installColor, goColor, claimColor};
  const std::string* pictures[] = {&receivedBg, &installBg, &goBg, &claimBg};
  const auto k = static_cast<size_t>(state);
  // The progress of an Install, Received or Claim row reads in the received colour.
  const engine::Color progressColor = state == State::GO ? goColor : state == State::Claim ? claimColor : receivedColor;
  if (engine::Text* t = QXExtendsView::SetRowText(&row, "progress", progress)) t->SetColor(progressColor);
  engine::GameObject* btn = row.Find("btn");
  SetSprite(btn, *pictures[k]);
  if (engine::GameObject* label = btn ? btn->Find("Text") : nullptr) {
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(LanguagesTool::Ins().GetTextByKey(TextKey(state)));
    for (auto* outline : label->GetComponents<engine::Outline>()) outline->effectColor = colors[k];
  }
}

void QXIntegralWallItem::ClaimClick(size_t task, engine::Ref<engine::GameObject> rowRef) {
  QXIntegralWallView* page = _wallView.get();
  engine::GameObject* row = rowRef.get();
  // The row or its task may be gone by the time of the click, and a claim already running or a
  // locked page also ends it here, before any flag is set.
  if (!page || !row || task >= integralItem.tasks.size() || page->claiming || page->isLockView) return;
  page->claiming = true;
  if (engine::Text* take = page->takeText.get()) {
    take->SetText("");
    if (engine::GameObject* btn = row->Find("btn")) take->transform().SetPosition(btn->transform().position());
  }
  const QXIntegralItemTask& t = integralItem.tasks[task];
  // Copied because the ad and the request answer later, when ShowContent may have replaced
  // integralItem.
  const std::string prdId = integralItem.prdId;
  const int taskId = t.id;
  const int count = static_cast<int>(integralItem.tasks.size());
  if (t.video != 1) return OnClaim(prdId, taskId, row, count);

  page->watchAd = true;
  engine::Ref<QXIntegralWallItem> self(this);
  // Shared by the ad callbacks: playFinish or rewardFinish sets it and close reads it, so the
  // claim is sent only after the ad has closed.
  auto earned = std::make_shared<bool>(false);
  auto missed = [self] {
    QXIntegralWallItem* card = self.get();
    if (QXIntegralWallView* v = card ? card->_wallView.get() : nullptr) {
      v->claiming = false;
      v->VideoMissed();
    }
  };
  core::AdModel::Play("OfferWall", core::AdType::reward, core::BannerType::size_smart,
                      {{core::adCallbackType::loadFail, missed},
                       {core::adCallbackType::willShowFail, missed},
                       {core::adCallbackType::playFinish, [earned] { *earned = true; }},
                       {core::adCallbackType::rewardFinish, [earned] { *earned = true; }},
                       {core::adCallbackType::close, [self, earned, missed, prdId, taskId, rowRef, count] {
                          QXIntegralWallItem* card = self.get();
                          if (!card) return;
                          if (!*earned) return missed();
                          // The row may have been destroyed during the ad. The claim is still
                          // sent, and only the update of the row is skipped.
                          card->OnClaim(prdId, taskId, rowRef.get(), count);
                        }}});
}

// claiming stays set until the answer arrives; both outcomes hide the loading overlay before
// checking whether the card still exists, so it cannot stay up after the card is gone.
void QXIntegralWallItem::OnClaim(const std::string& prdId, int taskId, engine::GameObject* rowObject, int taskCount) {
  core::QXSDKCommon::ShowLoading();
  engine::Ref<QXIntegralWallItem> self(this);
  engine::Ref<engine::GameObject> rowRef(rowObject);
  auto success = [self, rowRef, prdId, taskId, taskCount] {
    core::QXSDKCommon::HideLoading();
    QXIntegralWallItem* card = self.get();
    QXIntegralWallView* page = card ? card->_wallView.get() : nullptr;
    if (page) page->watchAd = false, page->claiming = false;
    if (engine::GameObject* row = card ? rowRef.get() : nullptr) {
      // Without this the received row would still send a second claim when clicked.
      if (auto* btn = row->Find("btn") ? row->Find("btn")->GetComponent<engine::Button>() : nullptr)
        btn->onClick.RemoveAllListeners();
      int levels = 0;
      for (const auto& t : card->integralItem.tasks)
        if (t.id == taskId) levels = t.levels;
      card->SetState(*row, State::Received, std::to_string(levels) + "/" + std::to_string(levels));
      // Continues the count begun by PlanOf: with 2 of 3 tasks done, this claim makes 3 and hides
      // the card.
      if (++card->takedNumber >= taskCount) card->gameObject()->SetActive(false);
    }
    SDKExtendsReport::Report("Integral_Wall_item_claim",
                             SDKExtendsReport::Values{{"gamePrdId", prdId}, {"taskId", std::to_string(taskId)}});
  };
  // The page is reloaded because the server's view of the task may differ from the row shown.
  auto fail = [self] {
    core::QXSDKCommon::HideLoading();
    QXIntegralWallItem* card = self.get();
    QXIntegralWallView* page = card ? card->_wallView.get() : nullptr;
    if (!page) return;
    page->watchAd = false;
    page->claiming = false;
    page->Reload();
  };
  if (isWithdraw) {
    // The text callback holds the page and not the card, so the amounts are still shown if the
    // card has gone.
    engine::Ref<QXIntegralWallView> page = _wallView;
    QXIntegralWallModel::OnCoinTake(prdId, taskId, success, fail, [page](double take, double amount) {
      if (QXIntegralWallView* v = page.get()) v->UpdateWithdrawText(take, amount);
    });
  } else {
    QXIntegralWallModel::OnPointTake(prdId, taskId, success, fail);
  }
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
