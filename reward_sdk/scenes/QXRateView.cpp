#include "reward_sdk/scenes/QXRateView.h"

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"

namespace Drelmo::Sorvik::QXSDK {

void QXRateView::ShowView() {
  if (engine::KeyValueStore::GetInt("qx_rated", -1) == 1) {
    engine::log::Debug("<color=#0000FF>评分引导</color> 用户已经评论过了");
    return;
  }
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::CommonServerHost() + "/api/score/getByPrdId", "",
      [](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        engine::log::Debug(std::string("rate prompt ") + (envelope && envelope->code == 0 ? "offered" : "not offered"));
      },
      nullptr));
}

void QXRateView::Install() { SDKServices::showRateView = [] { ShowView(); }; }

}  // namespace Drelmo::Sorvik::QXSDK
