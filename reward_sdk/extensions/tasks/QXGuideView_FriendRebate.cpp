/*
 * Walks the player through the friend rebate page, one step for each accepted OnNextGuideClick.
 * Start puts sample rows into the page's list and raises it; guideIndex then picks the next text
 * and the next object to raise, after LowerShown. The page is held as a Ref and may be gone, in
 * which case the texts still advance with nothing to raise. The guide alters the page while it
 * runs, so the order of the steps matters: step 1 removes the sample rows, and step 4 refreshes
 * the texts.
 */
#include "reward_sdk/extensions/tasks/QXGuideView_FriendRebate.h"

#include <cctype>

#include "frame/language/LanguagesTool.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {
// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
engine::GameObject* ObjectOf(const engine::Ref<engine::Text>& t) { return t ? t->gameObject() : nullptr; }
}  // namespace

// Gives the coins of the three rows, the first being twice each of the others. "brl" becomes "BRL"
// and gives 100, 50, 50; an unknown or empty currency gives 200, 100, 100.
std::array<double, 3> QXGuideView_FriendRebate::SampleCoins(const std::string& currency) {
  const std::string c = Upper(currency);
  if (c == "IDR") return {300000, 150000, 150000};
  if (c == "BRL") return {100, 50, 50};
  if (c == "THB") return {600, 300, 300};
  if (c == "RUB") return {2000, 1000, 1000};
  if (c == "NGN") return {8000, 4000, 4000};
  return {200, 100, 100};
}

bool QXGuideView_FriendRebate::ShowView(QXFriendRebateView* page) {
  auto* guide = Open<QXGuideView_FriendRebate>(page, kShownKey, core::SceneCommonType::GuideView_FriendRebate);
  if (guide) guide->rebateView = page;
  return guide != nullptr;
}

void QXGuideView_FriendRebate::Start() {
  SetGuideText("Guide2");
  if (engine::GameObject* hand = guideHand.get()) hand->SetActive(false);
  QXFriendRebateView* page = rebateView.get();
  if (!page) return;
  const auto& login = core::FrameConst::loginInfo;
  const std::array<double, 3> coins = SampleCoins(login ? login->accountDto.currency : "");
  const int nums[3] = {200, 100, 100};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* row =
        page->AddFriendItem({coins[static_cast<size_t>(i)], nums[i], "100000000000000" + std::to_string(i)});
    if (!row) continue;
    row->SetSiblingIndex(1 + i);  // above the real rows, under the list's first child
    samples_.emplace_back(row);
  }
  engine::GameObject* list = page->ScrollRectControl.get();
  Raise(list ? list->parent() : nullptr);
}

// Records the raised object in showItem, which holds one object, so the steps call LowerShown
// before raising another. A null object changes nothing.
void QXGuideView_FriendRebate::Raise(engine::GameObject* object) {
  if (!object) return;
  ShowObject(object, 1);
  showItem = object;
}

void QXGuideView_FriendRebate::SetGuideText(const char* key) {
  if (engine::Text* t = guideText.get()) t->SetText(LanguagesTool::Ins().GetTextByKey(key));
}

void QXGuideView_FriendRebate::OnNextGuideClick() {
  if (isBreakClick) return;
  QXFriendRebateView* page = rebateView.get();
  switch (guideIndex) {
    case 0:
      // Only the text changes; the list raised in Start stays up until step 1.
      SetGuideText("Guide1");
      break;
    case 1: {
      // Only the sample rows go: the real first page stays.
      for (const auto& row : samples_)
        if (engine::GameObject* r = row.get()) r->Destroy();
      samples_.clear();
      LowerShown();
      SetGuideText("Guide3");
      engine::GameObject* count = page ? ObjectOf(page->FriendCountTxt) : nullptr;
      Raise(count ? count->parent() : nullptr);
      break;
    }
    case 2:
      LowerShown();
      SetGuideText("Guide4");
      if (engine::GameObject* bg = guideTextBg.get()) bg->transform().SetAnchoredPosition({0, -230});
      Raise(page ? ObjectOf(page->TodayTxt) : nullptr);
      break;
    case 3:
      LowerShown();
      SetGuideText("Guide5");
      if (engine::GameObject* today = page ? ObjectOf(page->TodayTxt) : nullptr) today->SetActive(false);
      Raise(page ? ObjectOf(page->CountDown) : nullptr);
      break;
    case 4: {
      LowerShown();
      // The page's own texts again: the countdown while the ad rebate is taken, else today's.
      if (page) page->Init();
      // OnNextGuideClick returns at once while this is set, so a tap on the guide itself does not
      // pass the invite step.
      isBreakClick = true;
      SetGuideText("Guide6");
      if (engine::GameObject* bg = guideTextBg.get()) bg->transform().SetAnchoredPosition({0, 230});
      engine::Button* invite = page ? page->InvitedBtn.get() : nullptr;
      PointAt(invite ? invite->gameObject() : nullptr, 1);
      if (invite) ShowButton(invite, AfterButton(5));
      LayoutText();
      return;  // the step stays 4 until the invite tap
    }
    default:
      // A guideIndex of 5, the number given to AfterButton above, has no case and ends up here.
      Finish(kShownKey);
      return;
  }
  LayoutText();
  ++guideIndex;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
