#pragma once
#include <string>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The redeem reply's data, and how a reply or a failure text reads.
struct QXOPRedeemModel {
  double addCoin = 0;
  double addBonus = 0;
  int result = 0;
  int type = 0;

  enum class Outcome { Redeemed, Refused, NetworkError };
  // The request body: {"data":{"redeemCode": code}}, written by the JSON writer.
  static std::string Body(const std::string& code);
  // A reply: code 0 and result 1 redeemed (into `out`); another code or result refused; a text that is not an
  // envelope a network error.
  static Outcome ReadReply(const std::string& text, QXOPRedeemModel& out);
  // A transport failure's text: a JSON object with a non-empty "msg" refused, anything else a network error.
  static Outcome ReadFailure(const std::string& text);
  // Blanks cut from both ends.
  static std::string Trim(const std::string& code);
};
PELLORY_JSON_RECORD(QXOPRedeemModel, addCoin, addBonus, result, type)

}  // namespace Drelmo::Sorvik::QXSDKExtends
