/*
 * Adapts the app's default HTTP client to the SDK's Sender type: the request is copied field by
 * field, and the reply's status, body and error are repacked for done, which the client's callback
 * holds by copy.
 */
#include "reward_sdk/core/net/HttpSender.h"

#include "platform/net/HttpClient.h"

namespace Drelmo::Sorvik::QXSDK {

SDKTool::Sender DefaultHttpSender() {
  return [](const SdkHttpRequest& r, std::function<void(const SdkHttpResult&)> done) {
    engine::HttpRequest request;
    request.method = r.method;
    request.url = r.url;
    request.headers = r.headers;
    request.body = r.body;
    request.timeoutSeconds = r.timeoutSeconds;
    engine::HttpClient::Default().Send(std::move(request), [done](const engine::HttpResponse& response) {
      done(SdkHttpResult{static_cast<int>(response.status), response.body, response.error});
    });
  };
}

}  // namespace Drelmo::Sorvik::QXSDK
