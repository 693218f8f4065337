#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "reward_sdk/core/records/SDKViewLifeListener.h"
#include "reward_sdk/core/viewmodel/ReqCallbacks.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using QXSDK::ViewListener;

// The part of every feature model that does not depend on the model's type: the page it opens, the caller's
// listener, the last record received, and the ready steps of the three ways a model opens its page:
//   A  ShowFetched + FetchGet/FetchPost: fetch the page's data, then open it;
//   B  ShowAtOnce, with a ReqStar whose body is ShowView(): open at once;
//   C  ShowWith: open with a record at hand.
// Every listener hears exactly one outcome: a refused show OnFail(""), a failed fetch OnFail(""), otherwise
// what the view manager tells it. A show while a fetch is running joins that fetch (no second request for the
// same request); the listener it replaces hears OnFail("") at once.
class ViewModelBase : public QXSDK::ReqCallbacks {
 public:
  using Query = std::vector<std::pair<std::string, std::string>>;

  ViewModelBase();
  virtual ~ViewModelBase();
  ViewModelBase(const ViewModelBase&) = delete;
  ViewModelBase& operator=(const ViewModelBase&) = delete;

  ExtendsSceneType sceneType = ExtendsSceneType::None;
  ViewListener listener;
  // The last record of a successful fetch (or a form-C show); the page reads it with CommonData<R>().
  std::any commonData;

  virtual void Show(ViewListener listener) = 0;
  virtual void ReqStar(Action success, Action fail) = 0;

  // The page of that type exists and is active.
  bool ViewIsShow(ExtendsSceneType type);
  void DestroyView();
  void ShowLoading();
  void HideLoading();
  // Reports page_show for sceneType, then asks the view manager for the page with the listener.
  void ShowView();
  // "page_show" {"page_name": name of type}, logged once the event is taken.
  static void ReportEvent_pageShow(ExtendsSceneType type);

  template <class R>
  const R* CommonData() const {
    return std::any_cast<R>(&commonData);
  }
  // A fetch of this model is waiting for its reply.
  bool fetching() const { return pending_.has_value(); }

 protected:
  // Form A: when the gate type is on and the page is not shown, stores type and listener and runs
  // ReqStar(ShowView, listener.OnFail("")); otherwise listener.OnFail("").
  void ShowFetched(ExtendsSceneType gate, ExtendsSceneType type, ViewListener newListener);
  // Form B: the same gate, then ReqStar (whose body is ShowView()).
  void ShowAtOnce(ExtendsSceneType gate, ExtendsSceneType type, ViewListener newListener);
  // Form C: the same gate, then commonData = record and ShowView().
  void ShowWith(std::any record, ExtendsSceneType gate, ExtendsSceneType type, ViewListener newListener);

  // ReqStar of form A: stores the callbacks, shows the loading overlay and sends the request. Code 0: loading
  // hidden, commonData = data mapped onto R, success. A transport error or another code: loading hidden, fail
  // (the error text is dropped; commonData stays).
  template <class R>
  void FetchGet(std::string url, std::optional<Query> query, Action success, Action fail) {
    Fetch({"GET", std::move(url), {}, std::move(query)}, Mapper<R>(), std::move(success), std::move(fail));
  }
  template <class R>
  void FetchPost(std::string url, std::string body, Action success, Action fail) {
    Fetch({"POST", std::move(url), std::move(body), std::nullopt}, Mapper<R>(), std::move(success),
          std::move(fail));
  }

 private:
  struct Request {
    std::string method;
    std::string url;
    std::string body;
    std::optional<Query> query;
    bool operator==(const Request&) const = default;
  };
  using Map = std::function<std::any(const engine::json::Json& data)>;
  template <class R>
  static Map Mapper() {
    return [](const engine::json::Json& data) -> std::any { return engine::json::FromJson<R>(data); };
  }
  // Takes the show's type and listener; a listener replaced while a fetch runs hears OnFail("") and the
  // running fetch's callbacks are dropped (the new show sets its own).
  bool Gate(ExtendsSceneType gate, ExtendsSceneType type, const ViewListener& newListener);
  void Adopt(ExtendsSceneType type, ViewListener newListener);
  void Fetch(Request request, Map map, Action success, Action fail);
  void OnReply(std::uint64_t id, bool ok, const std::string& body, const Map& map);

  std::optional<Request> pending_;
  std::uint64_t fetchId_ = 0;
  std::shared_ptr<bool> alive_;
};

// The lazily created singleton of one feature model (kept for the run).
template <class T>
class ViewModel : public ViewModelBase {
 public:
  static T& Instance() {
    if (!instance_) {
      QXSDKExtends::Install();
      instance_ = std::make_unique<T>();
    }
    return *instance_;
  }
  // Drops the singleton; the next Instance() makes a fresh one (tests).
  static void ResetInstance() { instance_.reset(); }

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
