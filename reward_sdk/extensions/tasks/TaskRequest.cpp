/*
 * Sends one request and turns its reply into a single ok or fail call. Send puts the callbacks
 * into a shared Outcome, which both transport callbacks hold and which therefore lives until the
 * reply. Reply closes the loading view, reads the envelope and picks the outcome.
 */
#include "reward_sdk/extensions/tasks/TaskRequest.h"

#include <memory>

#include "platform/log/Log.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

std::string TaskRequest::Body(const engine::json::Json& data) {
  return engine::json::Dump(engine::json::Json{{"data", data}});
}

void TaskRequest::Send(bool post, std::string url, std::optional<Query> query, std::string body, bool loading,
                       std::string logLine, Ok ok, Fail fail) {
  if (loading) QXSDKExtends::ShowLoading();
  // Both outcomes share one record so that exactly one of them runs.
  struct Outcome {
    bool loading;
    std::string logLine;
    Ok ok;
    Fail fail;
    bool done = false;
    void Failed(const std::string& text, const std::string& msg) {
      engine::log::Debug(logLine + text);
      if (fail) fail(msg);
    }
    void Reply(bool transportOk, const std::string& text) {
      if (done) return;
      done = true;
      // Hidden before the callbacks, so that a loading view started by one of them is not taken
      // down again.
      if (loading) QXSDKExtends::HideLoading();
      if (!transportOk) return Failed(text, text);
      auto envelope = core::SDKTool::ParseEnvelope(text);
      // A reply that is no envelope has no message to pass on, so its whole text goes to fail.
      if (!envelope) return Failed(text, text);
      if (envelope->code != 0) return Failed(text, envelope->msg);
      if (ok) ok(envelope->data);
    }
  };
  auto outcome = std::make_shared<Outcome>(Outcome{loading, std::move(logLine), std::move(ok), std::move(fail)});
  auto success = [outcome](const std::string& text) { outcome->Reply(true, text); };
  auto failure = [outcome](const std::string& text) { outcome->Reply(false, text); };
  engine::Routine routine = post ? core::SDKTool::SendPostRequest(std::move(url), std::move(body), success, failure)
                                 : core::SDKTool::SendGetRequest(std::move(url), std::move(query), success, failure);
  // A routine that did not start will not call back, so the failure is given here; otherwise the
  // loading view would stay up.
  if (!core::SDKTool::Start(std::move(routine))) outcome->Reply(false, "SDKGaming is missing");
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
