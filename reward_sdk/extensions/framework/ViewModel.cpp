/*
 * Takes a feature model from a show request to an open page or a failed listener. Each show form
 * passes Gate, then Adopt stores the type and listener; fetching forms go on through ReqStar to
 * Fetch, and OnReply stores the mapped record before it runs the success callback. pending_ and
 * fetchId_ tie a reply to the current request, and alive_ tells a late reply whether the model
 * still exists.
 */
#include "reward_sdk/extensions/framework/ViewModel.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

ViewModelBase::ViewModelBase() : alive_(std::make_shared<bool>(true)) {}
ViewModelBase::~ViewModelBase() = default;

bool ViewModelBase::ViewIsShow(ExtendsSceneType type) { return core::SDKUIManager::Instance().IsShow(ViewKey(type)); }
void ViewModelBase::DestroyView() { core::SDKUIManager::Instance().DestroyView(ViewKey(sceneType)); }
void ViewModelBase::ShowLoading() { QXSDKExtends::ShowLoading(); }
void ViewModelBase::HideLoading() { QXSDKExtends::HideLoading(); }

void ViewModelBase::ReportEvent_pageShow(ExtendsSceneType type) {
  core::SDKViewServices::ReportEvent("page_show", {{"page_name", ExtendsSceneTypeName(type)}});
}

void ViewModelBase::ShowView() {
  ReportEvent_pageShow(sceneType);
  core::SDKUIManager::Instance().ShowView(ViewKey(sceneType), listener);
}

// gate is the type whose switch is asked and type the page that must not be showing, so one page
// can depend on another type's switch.
bool ViewModelBase::Gate(ExtendsSceneType gate, ExtendsSceneType type, const ViewListener& newListener) {
  if (QXSDKExtends::SceneEntrance(gate) && !ViewIsShow(type)) return true;
  engine::log::Debug(std::string("<color=#FF0000>") + ExtendsSceneTypeName(type) + " 未开启或已打开</color>");
  if (newListener) newListener->OnFail("");
  return false;
}

void ViewModelBase::Adopt(ExtendsSceneType type, ViewListener newListener) {
  ViewListener previous = std::exchange(listener, std::move(newListener));
  sceneType = type;
  if (!pending_) return;
  SetReqCallBack(nullptr, nullptr);
  // A listener that shows again is still the current one, so it is not failed here.
  if (previous && previous != listener) previous->OnFail("");
}

void ViewModelBase::ShowFetched(ExtendsSceneType gate, ExtendsSceneType type, ViewListener newListener) {
  if (!Gate(gate, type, newListener)) return;
  Adopt(type, newListener);
  // The failure callback holds its own copy of the listener, so it tells the one that asked for
  // this show, whatever the member holds by then.
  ReqStar([this] { ShowView(); }, [newListener] {
    if (newListener) newListener->OnFail("");
  });
}

void ViewModelBase::ShowAtOnce(ExtendsSceneType gate, ExtendsSceneType type, ViewListener newListener) {
  if (!Gate(gate, type, newListener)) return;
  Adopt(type, std::move(newListener));
  ReqStar(nullptr, nullptr);
}

void ViewModelBase::ShowWith(std::any record, ExtendsSceneType gate, ExtendsSceneType type,
                             ViewListener newListener) {
  if (!Gate(gate, type, newListener)) return;
  Adopt(type, std::move(newListener));
  // The record has to be in place before ShowView, since the page reads it from commonData.
  commonData = std::move(record);
  ShowView();
}

void ViewModelBase::Fetch(Request request, Map map, Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  // The same request already under way: its reply serves these callbacks.
  if (pending_ && *pending_ == request) return;
  // Recorded before the request starts, so that a failed start, which answers through OnReply at
  // once, finds its id current.
  pending_ = request;
  const std::uint64_t id = ++fetchId_;
  ShowLoading();
  // The reply may come after the model is destroyed; the expired weak pointer then keeps it from
  // touching this.
  std::weak_ptr<bool> alive = alive_;
  auto reply = [this, alive, id, map](bool ok) {
    return [this, alive, id, map, ok](const std::string& body) {
      if (alive.lock()) OnReply(id, ok, body, map);
    };
  };
  engine::Routine routine =
      request.method == "GET"
          ? core::SDKTool::SendGetRequest(request.url, request.query, reply(true), reply(false))
          : core::SDKTool::SendPostRequest(request.url, request.body, reply(true), reply(false));
  // A request that cannot start takes the normal failure path, which hides the overlay and clears
  // pending_.
  if (!core::SDKTool::Start(std::move(routine))) OnReply(id, false, "SDKGaming is missing", map);
}

void ViewModelBase::OnReply(std::uint64_t id, bool ok, const std::string& body, const Map& map) {
  // A newer request replaced this one; its own reply finishes the fetch.
  if (id != fetchId_) return;
  // Cleared before the callbacks run, so one that asks for the same request again sends it instead
  // of joining a finished fetch.
  pending_.reset();
  HideLoading();
  std::optional<core::ReplyEnvelope> envelope = ok ? core::SDKTool::ParseEnvelope(body) : std::nullopt;
  if (!envelope || envelope->code != 0) {
    engine::log::Debug(std::string("<color=#FF0000>") + ExtendsSceneTypeName(sceneType) +
                       " 请求失败</color> " + (envelope ? envelope->msg : body));
    ReqFailCallback();
    return;
  }
  commonData = map(envelope->data);
  ReqSuccessCallback();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
