/*
 * Decides whether the pop-up announcement is due and keeps its text for the page. ReqStar takes it
 * from the enter-SDK configuration and fails when there is none, when it is empty or when its hash
 * matches the stored one. QXAnnounceView stores that hash on a ticked close, so both sides must
 * use the same Hash.
 */
#include "reward_sdk/extensions/tasks/QXAnnounceModel.h"

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/extensions/tasks/QXAnnounceView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

QXAnnounceModel::QXAnnounceModel() { QXAnnounceView::Install(); }

void QXAnnounceModel::Show(ViewListener newListener) {
  ShowFetched(ExtendsSceneType::Announce, ExtendsSceneType::Announce, std::move(newListener));
}

void QXAnnounceModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  std::weak_ptr<bool> alive = alive_;
  core::EnterSDKConfigManager::Instance().GetConfig([this, alive](const core::QXEnterSdkConfig* config) {
    if (alive.expired()) return;
    const auto* announce = config && config->announceConfig && config->announceConfig->popUpAnnounce
                               ? &*config->announceConfig->popUpAnnounce
                               : nullptr;
    if (!announce || announce->content.empty()) return ReqFailCallback();
    popUpAnnounce = *announce;
    if (Hash(announce->content) == engine::KeyValueStore::GetInt(kShownKey)) {
      engine::log::Debug("the announcement was shown already");
      return ReqFailCallback();
    }
    ReqSuccessCallback();
  });
}

std::int32_t QXAnnounceModel::Hash(const std::string& utf8) {
  // Even units feed h1 and odd ones h2, in unsigned arithmetic so that overflow wraps. For "a", h1
  // is 177573 xor 97 = 177604, h2 stays 5381 and the result is 372029373. Stored values are
  // compared with later results, so changing the formula would bring dismissed announcements back.
  std::uint32_t h1 = 5381, h2 = 5381;
  const std::u16string units = engine::text::ToUtf16(utf8);
  for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
    if (i % 2 == 0)
      h1 = (h1 * 33u) ^ units[i];
    else
      h2 = (h2 * 33u) ^ units[i];
  }
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
