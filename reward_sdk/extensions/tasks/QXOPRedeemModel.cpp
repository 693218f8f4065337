/*
 * Builds the body of a redeem request and sorts what comes back into redeemed, refused or network
 * error. ReadReply judges a reply by its code and data, ReadFailure judges a failure text by its
 * message.
 */
#include "reward_sdk/extensions/tasks/QXOPRedeemModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using engine::json::Json;

// The code sits inside a data object: "AB12" gives {"data":{"redeemCode":"AB12"}}.
std::string QXOPRedeemModel::Body(const std::string& code) {
  Json inner = Json::object();
  inner["redeemCode"] = code;
  return engine::json::Dump(Json{{"data", inner}});
}

QXOPRedeemModel::Outcome QXOPRedeemModel::ReadReply(const std::string& text, QXOPRedeemModel& out) {
  std::optional<Json> j = engine::json::Parse(text);
  if (!j || !j->is_object() || !j->contains("code") || !(*j)["code"].is_number_integer()) return Outcome::NetworkError;
  if ((*j)["code"].get<long long>() != 0) return Outcome::Refused;
  // Missing data becomes a null value, which the next check refuses.
  const Json& data = j->contains("data") ? (*j)["data"] : Json();
  if (!data.is_object()) return Outcome::Refused;
  out = engine::json::FromJson<QXOPRedeemModel>(data);
  // A code of 0 alone is not enough: result must be 1 too. `out` is already filled when result
  // says otherwise.
  return out.result == 1 ? Outcome::Redeemed : Outcome::Refused;
}

QXOPRedeemModel::Outcome QXOPRedeemModel::ReadFailure(const std::string& text) {
  std::optional<Json> j = engine::json::Parse(text);
  if (j && j->is_object() && j->contains("msg") && (*j)["msg"].is_string() && !(*j)["msg"].get<std::string>().empty())
    return Outcome::Refused;
  return Outcome::NetworkError;
}

std::string QXOPRedeemModel::Trim(const std::string& code) {
  const char* blanks = " \t\r\n\v\f";
  const size_t from = code.find_first_not_of(blanks);
  if (from == std::string::npos) return "";
  // For " AB 12 " this takes 5 characters from index 1, so inner blanks stay.
  return code.substr(from, code.find_last_not_of(blanks) - from + 1);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
