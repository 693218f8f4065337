/*
 * Loads withdrawal records and opens the record page under one of two scene types. The listener
 * overload of Show goes through ShowFetched, with ReqStar doing the request; the other entry
 * points set sceneType themselves and end in ShowView. The list travels in commonData, so it has
 * to be in place before ShowView.
 */
#include "reward_sdk/extensions/malls/QXBonusPoolRecordModel.h"

#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using T = ExtendsSceneType;

QXBonusPoolRecordModel::QXBonusPoolRecordModel() { QXBonusPoolRecordView::Install(); }

void QXBonusPoolRecordModel::Show(ViewListener newListener) {
  ShowFetched(T::BonusPoolRecord, T::BonusPoolRecord, std::move(newListener));
}

void QXBonusPoolRecordModel::ReqStar(Action success, Action fail) {
  FetchRecords({core::QXWithdrawType::bonus_pool}, std::move(success), std::move(fail));
}

void QXBonusPoolRecordModel::FetchRecords(const std::vector<core::QXWithdrawType>& codes, Action success,
                                          Action fail) {
  // Several codes come back as one list, newest first.
  Action sorted = [this, several = codes.size() > 1, success] {
    if (several) {
      // The pointer form of any_cast gives null for another stored type, and the list may be
      // absent; either way sorting is skipped. The sort changes commonData in place, before
      // success opens the page.
      if (auto* list = std::any_cast<core::QXInvitationAdWithdrawRecord>(&commonData); list && list->beanList)
        core::QXWithdrawUtils::SortNewestFirst(*list->beanList);
    }
    if (success) success();
  };
  FetchPost<core::QXInvitationAdWithdrawRecord>(core::FrameConst::PayServerHost() + "/api/pointsWithdraw/withdrawRecord",
                                                core::QXWithdrawUtils::RecordsBody(codes), std::move(sorted),
                                                std::move(fail));
}

void QXBonusPoolRecordModel::FailStored() {
  if (listener) listener->OnFail("");
}

void QXBonusPoolRecordModel::Show(core::QXWithdrawType code) {
  // Tested before sceneType and commonData change, so a page already on screen keeps its data.
  if (ViewIsShow(T::DailyBonusRecord)) return FailStored();
  sceneType = T::DailyBonusRecord;
  FetchRecords({code}, [this] { ShowView(); }, [this] { FailStored(); });
}

void QXBonusPoolRecordModel::Show(const core::QXInvitationAdWithdrawRecord& list) {
  if (ViewIsShow(T::DailyBonusRecord)) return FailStored();
  sceneType = T::DailyBonusRecord;
  commonData = list;
  ShowView();
}

void QXBonusPoolRecordModel::ShowDailyBonus() {
  if (!QXSDKExtends::SceneEntrance(T::DailyBonusRecord) || ViewIsShow(T::DailyBonusRecord)) return FailStored();
  sceneType = T::DailyBonusRecord;
  // Two codes make FetchRecords sort the combined list; a single code keeps the server's order.
  FetchRecords({core::QXWithdrawType::new_user_envelope, core::QXWithdrawType::daily_bonus}, [this] { ShowView(); },
               [this] { FailStored(); });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
