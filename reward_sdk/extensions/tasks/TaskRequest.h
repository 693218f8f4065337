#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/json/Json.h"
#include "reward_sdk/core/net/SDKTool.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One request of a task model beside its page fetch (a later page, a claim): GET with a query or POST with a
// JSON body, the loading view while it runs when asked, the reply envelope read and its data mapped onto R.
// Code 0: ok(record). Any other code or a transport failure: the log line + the reply or error text is
// logged, then fail(msg or error text). Callers whose callbacks can outlive a page check its handle.
class TaskRequest {
 public:
  using Query = QXSDK::SDKTool::Query;
  using Fail = std::function<void(const std::string&)>;

  template <class R>
  static void Get(std::string url, std::optional<Query> query, bool loading, std::string logLine,
                  std::function<void(R)> ok, Fail fail) {
    Send(false, std::move(url), std::move(query), {}, loading, std::move(logLine), Map(std::move(ok)),
         std::move(fail));
  }
  template <class R>
  static void Post(std::string url, std::string body, bool loading, std::string logLine, std::function<void(R)> ok,
                   Fail fail) {
    Send(true, std::move(url), std::nullopt, std::move(body), loading, std::move(logLine), Map(std::move(ok)),
         std::move(fail));
  }
  // A callback that runs only while `alive` does (a model or page handle).
  template <class A>
  static std::function<void(A)> While(std::weak_ptr<bool> alive, std::type_identity_t<std::function<void(A)>> f) {
    return [alive = std::move(alive), f = std::move(f)](A a) {
      if (alive.lock() && f) f(std::forward<A>(a));
    };
  }
  // {"data": data} as JSON text.
  static std::string Body(const engine::json::Json& data);

 private:
  using Ok = std::function<void(const engine::json::Json&)>;
  template <class R>
  static Ok Map(std::function<void(R)> ok) {
    return [ok = std::move(ok)](const engine::json::Json& data) {
      if (ok) ok(engine::json::FromJson<R>(data));
    };
  }
  static void Send(bool post, std::string url, std::optional<Query> query, std::string body, bool loading,
                   std::string logLine, Ok ok, Fail fail);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
