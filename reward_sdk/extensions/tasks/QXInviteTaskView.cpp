/*
 * Shows the invite task: its progress, the withdrawal of the award and a scrolling list of invited
 * friends. Awake copies the model's data into info, draws it through UpdateView and seeds
 * inviteds, the list behind the grid, with the first page. PrepareGrid settles the cell size
 * before UpdateScrollGridVertical gives the grid its count, and OnCellUpdate fills the rows by
 * index. Reaching the bottom calls SetNextPage, which appends to inviteds and raises the count. A
 * withdrawal changes info and runs UpdateView again.
 */
#include "reward_sdk/extensions/tasks/QXInviteTaskView.h"

#include <cctype>
#include <memory>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/widgets/QXScrollGridVertical.h"
#include "reward_sdk/core/widgets/QXWidgets.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/InviteItem.h"
#include "reward_sdk/extensions/tasks/InviteTaskModel.h"
#include "reward_sdk/extensions/tasks/TaskProgress.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/QXGuideView_ButtonClick.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

namespace {
constexpr const char* kGuideKey = "QX_SHOW_INVITE_GUIDE";

// Skips a missing button, so a template may leave one out. The view is looked up again at each
// click, as it may be gone by then.
void Bind(engine::Button* b, engine::Ref<QXInviteTaskView> self, void (QXInviteTaskView::*handler)()) {
  if (b)
    b->onClick.AddListener([self, handler] {
      if (QXInviteTaskView* v = self.get()) (v->*handler)();
    });
}
}  // namespace

void QXInviteTaskView::Install() {
  // Both registrations below run once, however often Install is called. The second lets a template
  // attach InviteItem by name.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXInviteTaskView>("QXInviteTaskView");
  engine::Template::RegisterComponent("InviteItem", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<InviteItem>();
  });
}

void QXInviteTaskView::Awake() {
  QXExtendsView::Awake();
  engine::Ref<QXInviteTaskView> self(this);
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  userIdContent_ = refs->GetObject("userIdContent");
  userIdBg_ = refs->GetObject("userIdBg");
  userIdText_ = refs->Get<engine::Text>("userIdText");
  // A scale of 0 hides the panel until ShowUserId sets it to 1.
  if (engine::GameObject* c = userIdContent_.get()) c->transform().SetLocalScale(engine::Vec3{0, 0, 1});
  Bind(refs->Get<engine::Button>("userId_btn_ok"), self, &QXInviteTaskView::CloseUserIdBg);

  closeBtn_ = core::TemplateRef<engine::Button>(*this, "closeBtn");
  if (engine::Button* close = closeBtn_.get()) {
    Bind(close, self, &QXInviteTaskView::CloseView);
    // The close button starts at scale 0 and begins to grow after 3 s, reaching full size at 3.5
    // s.
    close->transform().SetLocalScale(engine::Vec3{0, 0, 1});
    tw::DOScale(close->transform(), 1.0f, 0.5f).SetDelay(3);
  }
  Bind(core::TemplateRef<engine::Button>(*this, "inviteBtn"), self, &QXInviteTaskView::Invite);
  Bind(core::TemplateRef<engine::Button>(*this, "withdraw"), self, &QXInviteTaskView::OnWithDraw);
  creditCardBtn_ = core::TemplateRef<engine::Button>(*this, "creditCardBtn");
  Bind(creditCardBtn_.get(), self, &QXInviteTaskView::OnCreditClick);
  slider_ = core::TemplateRef<engine::Image>(*this, "slider");
  withdrawImg_ = core::TemplateRef<engine::Image>(*this, "withdrawImg");
  inviteTargetText_ = core::TemplateRef<engine::Text>(*this, "inviteTargetText");
  inviteReward_ = core::TemplateRef<engine::Text>(*this, "inviteReward");
  rowTemplate_ = refs->GetResource("InviteItem");
  // Both paths are read before UpdateView below, which chooses between them and leaves the picture
  // alone when the path is empty.
  spriteWithdraw_ = refs->GetResource("sprite_withdraw");
  spriteWithdrawGrey_ = refs->GetResource("sprite_withdraw_grey");

  if (const auto* data = InviteTaskModel::Instance().CommonData<YRData_Invite>()) info = *data;
  // inviteds grows page by page, while info.friendInviteds keeps the first page.
  inviteds = info.friendInviteds;
  UpdateView(info);
  pages_.Restart(static_cast<int>(inviteds.size()));

  if (engine::GameObject* content = core::TemplateObject(*this, "InviteItemContent")) {
    grid_ = content->GetComponent<core::QXScrollGridVertical>();
    if (auto* control = content->GetComponent<core::QXScrollRectControl>())
      control->OnBottom = [self] {
        if (QXInviteTaskView* v = self.get()) v->SetNextPage();
      };
  }
  SDKExtendsReport::Report("invite_page_show");
  PrepareGrid();
}

// Finds the cell size, then fills the grid. If the first friend has fewer than 4 games, the
// template's size is used and the count is set at once; with 4 or more, the row is filled, laid
// out and measured over two delays of 0.1 s, and the count follows. Later friends do not affect
// the size. With no friends there is nothing to measure and the grid is left alone.
void QXInviteTaskView::PrepareGrid() {
  core::QXScrollGridVertical* grid = grid_.get();
  if (!grid || rowTemplate_.empty() || inviteds.empty()) return;
  engine::Ref<QXInviteTaskView> self(this);
  grid->AddCellListener([self](core::QXScrollGridCell& cell) {
    if (QXInviteTaskView* v = self.get()) v->OnCellUpdate(cell);
  });
  grid->makeCell = [self](engine::GameObject& content) -> engine::GameObject* {
    QXInviteTaskView* v = self.get();
    if (!v) return nullptr;
    engine::GameObject* cell = engine::Template::Instantiate(v->rowTemplate_, &content);
    // cellSize_ is read when a cell is made, so a measured height reaches the cells made after it.
    if (cell && v->cellSize_.y > 0) cell->transform().SetSizeDelta(v->cellSize_);
    return cell;
  };
  // The cell's measure: the template's own size, or with many games a row filled with the first friend.
  engine::GameObject* row = engine::Template::Instantiate(rowTemplate_, grid->gameObject());
  if (!row) return;
  grid->tempCell = row;
  cellSize_ = row->transform().size();
  if (inviteds.front().games.size() < 4) {
    UpdateScrollGridVertical();
    return;
  }
  sizingRow_ = row;
  if (auto* item = row->GetComponent<InviteItem>()) item->ShowContent(this, inviteds.front());
  row->transform().SetAnchoredPosition({kSizingRowPos, kSizingRowPos});
  row->SetActive(true);
  tw::DelayedCall(0.1f, [self] {
    if (QXInviteTaskView* v = self.get()) v->UpdateInviteInfo();
  });
}

// Second stage of the measuring: sets the row's spacing, then lets another 0.1 s pass before the
// layout is rebuilt and the height read.
void QXInviteTaskView::UpdateInviteInfo() {
  engine::GameObject* row = sizingRow_.get();
  if (!row) return;
  if (auto* layout = row->GetComponent<engine::HorizontalLayoutGroup>()) layout->spacing = 1;
  engine::Ref<QXInviteTaskView> self(this);
  tw::DelayedCall(0.1f, [self] {
    QXInviteTaskView* v = self.get();
    if (!v) return;
    if (engine::GameObject* r = v->sizingRow_.get()) {
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
      // The row may grow but not shrink: a height of 200 with a preferred 260 becomes 260, and
      // with a preferred 180 it stays 200. The width is kept.
      const float height = engine::LayoutSizesOf(*r, 1).preferred;
      v->cellSize_ = {r->transform().size().x, std::max(height, r->transform().size().y)};
      r->transform().SetSizeDelta(v->cellSize_);
    }
    // Stands outside the if, so the list is filled even when the sizing row has gone during the
    // delay.
    v->UpdateScrollGridVertical();
  });
}

void QXInviteTaskView::UpdateScrollGridVertical() {
  if (core::QXScrollGridVertical* grid = grid_.get()) grid->SetCellCount(static_cast<int>(inviteds.size()));
}

void QXInviteTaskView::OnCellUpdate(core::QXScrollGridCell& cell) {
  const int i = cell.index();
  // An index outside inviteds leaves the cell as it is instead of reading past the end.
  if (i < 0 || i >= static_cast<int>(inviteds.size())) return;
  if (auto* item = cell.gameObject()->GetComponent<InviteItem>()) item->ShowContent(this, inviteds[i]);
}

// Runs on opening and again after a withdrawal, and sets isCanWithDraw, which OnWithDraw tests.
// Without a login the symbol and the currency are empty.
void QXInviteTaskView::UpdateView(const YRData_Invite& data) {
  if (engine::Text* t = inviteTargetText_.get())
    t->SetText(StringUtils::Format(LanguagesTool::Ins().GetTextByKey("invite_x_friends"), {data.inviteTarget}));
  const auto* login = core::FrameConst::loginInfo ? &core::FrameConst::loginInfo->accountDto : nullptr;
  if (engine::Text* t = inviteReward_.get())
    t->SetText((login ? login->symbol : "") + core::DoubleExtensions::ToCurrencyString(data.award.amount, true));
  const TaskProgress::Invite progress = TaskProgress::InviteProgress(data.inviteCompleted, data.inviteTarget, data.taked);
  if (engine::Image* s = slider_.get()) s->SetFillAmount(static_cast<float>(progress.fill));
  isCanWithDraw = progress.canWithdraw;
  if (engine::Image* img = withdrawImg_.get()) {
    const std::string& path = isCanWithDraw ? spriteWithdraw_ : spriteWithdrawGrey_;
    if (!path.empty()) img->SetSprite(engine::Sprites::Load(path));
  }
  std::string currency = login ? login->currency : "";
  for (char& c : currency) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  engine::Button* card = creditCardBtn_.get();
  // The credit card button needs at least one withdrawal taken and a USD account; the currency was
  // upper-cased above, so "usd" passes and an empty one does not.
  if (!card || data.taked < 1 || currency != "USD") return;
  card->gameObject()->SetActive(true);
  if (engine::KeyValueStore::GetInt(kGuideKey, 0) == 0) {
    // Stored before the guide opens, so later redraws do not open it again.
    engine::KeyValueStore::SetInt(kGuideKey, 1);
    core::QXGuideView_ButtonClick::ShowView(card, true);
  }
}

void QXInviteTaskView::SetNextPage() {
  if (!pages_.hasNext()) {
    engine::log::Debug("邀请用户没有下一页");
    return;
  }
  // The ticket names the page to fetch and ties the answer to this request; without one no request
  // is sent.
  std::optional<QXPagedList::Ticket> ticket = pages_.Next();
  if (!ticket) return;
  engine::Ref<QXInviteTaskView> self(this);
  const QXPagedList::Ticket t = *ticket;
  InviteTaskModel::Instance().GetInviteTaskInfo(
      t.page,
      [self, t](YRData_Invite page) {
        QXInviteTaskView* v = self.get();
        // When Apply refuses the ticket, the whole page is dropped and the grid stays as it is.
        // The size is taken before the records are moved out below.
        if (!v || !v->pages_.Apply(t, static_cast<int>(page.friendInviteds.size()))) return;
        for (FriendInvited& f : page.friendInviteds) v->inviteds.push_back(std::move(f));
        v->UpdateScrollGridVertical();
      },
      [self, t](const std::string&) {
        // Reports the failure under the same ticket; inviteds and the grid are unchanged.
        if (QXInviteTaskView* v = self.get()) v->pages_.Fail(t);
      });
}

void QXInviteTaskView::ShowUserId(const std::string& userId) {
  if (engine::Text* t = userIdText_.get()) t->SetText(userId);
  if (engine::GameObject* bg = userIdBg_.get()) bg->SetActive(true);
  if (engine::GameObject* c = userIdContent_.get()) c->transform().SetLocalScale(engine::Vec3{1, 1, 1});
}

void QXInviteTaskView::CloseUserIdBg() {
  if (engine::GameObject* bg = userIdBg_.get()) bg->SetActive(false);
  if (engine::GameObject* c = userIdContent_.get()) c->transform().SetLocalScale(engine::Vec3{0, 0, 1});
}

void QXInviteTaskView::OnWithDraw() {
  if (!isCanWithDraw) return;
  auto request = std::make_shared<core::QXWithdrawInfo>();
  request->amount = 0;
  request->type = core::QXWithdrawType::invitation;
  request->id = -1;
  request->withdrawType = info.award.coinRuleName;
  request->payIcon = info.award.sysIcon;
  engine::Ref<QXInviteTaskView> self(this);
  core::QXWithdrawView::ShowView(request, [self] {
    QXInviteTaskView* v = self.get();
    if (!v) return;
    // The counters are moved on locally without a new fetch, so the slider and the button are
    // redrawn from them. When taked goes from 0 to 1, a USD account also gets its credit card
    // button.
    v->info.taked += 1;
    v->info.canTakeNum -= 1;
    v->UpdateView(v->info);
  });
}

void QXInviteTaskView::OnCreditClick() { core::QXCreditCardView::ShowView(); }

void QXInviteTaskView::Invite() {
  QXSDKExtends::ShowLoading();
  // The loading view comes down whatever the share answers, also when the page has closed meanwhile.
  core::PlatformUtil::GetInstance().Invite([](const std::string&) {
    // Reported when the share answers, not at the tap. The callback captures nothing of the view,
    // so it does not depend on the page.
    SDKExtendsReport::Report("invite_click");
    QXSDKExtends::HideLoading();
  });
}

void QXInviteTaskView::CloseView() {
  // A locked view ignores the close button and reports nothing.
  if (isLockView) return;
  Destroy();
  SDKExtendsReport::Report("page_quit_click");
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
