#include "tests/standins/StandinFixture.h"

#include <set>

namespace standin::test {
namespace {

struct Case {
  // Compared as text with "GET"; a row with any other value here is sent as a POST.
  const char* method;
  const char* path;
  // Sent with POST rows only. In a GET row it reaches nothing but the trace message, so it stays
  // empty there.
  const char* body;
  std::vector<const char*> members;  // members the data object must have; empty = data is not an object
  // Has a default so that a row can leave it out. Set it for paths that refuse an unsigned header.
  bool isSigned = false;
};

// The rows of Cases write this prefix out in full: their path is a bare pointer, and one taken
// from a temporary such as G + "/api" would dangle by the time the test reads the row.
const std::string G = "/overseas_game_service";

// The rows are sent from top to bottom. Two places depend on that: the partner game is opened
// before coin_wall/take claims its install task, and the account is bound before withdraw/apply
// pays out. Put a new row after the rows whose bookings it needs. The pointers in a row stay valid
// after the return because they point at string literals.
std::vector<Case> Cases() {
  return {
      {"POST", "/overseas_game_service/api/game/enter_sdk", "{}",
       {"popUpAdVOList", "announceConfig", "gameSceneConfigList", "needCustomCoin", "userDailyAdNum", "dailyAdLimit"}},
      {"POST", "/overseas_game_service/api/game/config", R"({"data": {"gameCode": "client_json"}})", {"config"}},
      {"POST", "/overseas_game_service/api/game/config", R"({"data": {"gameCode": "christmas"}})", {"config"}},
      {"POST", "/overseas_game_service/api/game/config", R"({"data":{"gameCode":"lucky_draw"}})",
       {"config", "gameCode", "id", "prdId", "showLazada", "lazadaBean"}},
      {"POST", "/overseas_game_service/api/game/doubles", R"({"data": {"gameCode": "Achievement"}})", {"award", "userCoin"}},
      {"POST", "/overseas_game_service/api/game/achievement/start", "", {"award", "userCoin", "ads", "config"}},
      {"POST", "/overseas_game_service/api/game/achievement/finished", "", {"award", "userCoin", "ads", "config"}},
      {"GET", "/overseas_game_service/api/ad_rebate/finished", "", {"addCoin", "coin", "addBonus", "bonus"}, true},
      {"POST", "/overseas_game_service/api/ad_rebate/finished", R"({"data":{"gameCode":"christmas"}})",
       {"addCoin", "coin", "addBonus", "bonus"}, true},
      {"POST", "/overseas_game_service/api/ad_rebate/finished", R"({"data":{"gameCode":"new_lucky_wheel"}})",
       {"wheelId", "addBonus", "addCoin", "bonus", "coin", "withdrawAmount"}, true},
      {"GET", "/overseas_game_service/api/ad_rebate/wheel_info", "", {"wheelRewards", "id"}},
      {"GET", "/overseas_game_service/api/ad_rebate/coin_info", "",
       {"coin", "take", "todayBonus", "yesterdayBonus", "minAmount", "maxAmminAmountount", "rate", "curTime", "isLocalZone"}},
      {"GET", "/overseas_game_service/api/ad_rebate/V1", "",
       {"amount", "coin", "sign", "withdrawItems", "withdrawType", "withdrawTypeIcon", "rate", "exchange"}},
      {"GET", "/overseas_game_service/api/ad_rebate/sign", "", {"day", "signResult"}},
      {"POST", "/overseas_game_service/api/custom_coin", "", {"coin", "displayRate"}},
      {"POST", "/overseas_game_service/api/custom_coin/take", "", {"addCoin", "coin"}},
      {"POST", "/overseas_game_service/api/custom_withdraw", R"({"gameCoin": 300.0, "gameLevel": 12})",
       {"amount", "coin", "sign", "withdrawItems", "withdrawType", "rate", "exchange"}},
      {"GET", "/overseas_game_service/api/custom_withdraw/sign", "", {"day", "signResult"}},
      {"POST", "/overseas_game_service/api/coin_wall", R"({"data":{"gaid":"ad-id-1"}})",
       {"withdrawItems", "weight", "prdIdAdNumMap", "otherCoinWallItems", "rewardType", "amount", "totalAmount", "minAmount"}},
      // The Android stand-in's opening of the partner game installs it, so its install task can be claimed.
      {"POST", "/standin/partner_game", R"({"data":{"pkgName":"com.example.tilematch"}})", {"prdId", "installed", "opens"}},
      {"POST", "/overseas_game_service/api/coin_wall/take", R"({"data":{"prdId":"10090","taskId":401}})", {"addCoin", "coin"}},
      {"GET", "/overseas_game_service/api/game/lazada/query", "", {}},
      {"GET", "/overseas_game_service/api/game/withdraw/list", "", {}},
      // The account is bound before the apply that pays out to it.
      {"POST", "/overseas_account_service/api/account/bindEmail", R"({"data": {"email": "ayu.p@example.com"}})", {}},
      {"POST", "/overseas_pay_service/api/withdraw_account/bind",
       R"({"exts":{"payeeAccount":"081234567890","payeeName":"Ayu"},"withdrawType":"DANA"})", {}},
      {"POST", "/overseas_game_service/api/game/withdraw/apply",
       R"({"amount":1.0,"businessCode":"invitation","id":61,"withdrawType":"DANA"})", {"id"}},
      {"GET", "/overseas_game_service/api/newcomer_task", "",
       {"amount", "initAmount", "leftTime", "duration", "taskList", "withdraw", "withdrawAmount"}},
      {"POST", "/overseas_game_service/api/newcomer_task/take", R"({"id":17})", {}},
      {"POST", "/overseas_game_service/api/new_user_envelope", "",
       {"cash", "currency", "withdrawType", "withdrawTypeIcon", "video", "rewardType", "ecpmItems"}},
      {"POST", "/overseas_game_service/api/new_user_envelope/take_coin", "", {"addCoin", "coin"}},
      {"POST", "/overseas_game_service/api/daily_bonus", "",
       {"isTakeEnvelope", "envelopeVideo", "newUserEnvelopeAmount", "isTakeBonus", "bonusVideo", "dailyBonusAmount",
        "dailyBonusTotalAmount", "minWithdrawAmount", "myRank", "rankList", "curTime", "isLocalZone",
        "envelopeRewardType", "ecpmItems"}},
      {"GET", "/overseas_game_service/api/guess_color", "", {"freeTimes", "playTimes", "rewardHistory"}},
      {"POST", "/overseas_game_service/api/guess_color/play", R"({"data": {"chooseIndex": 2}})",
       {"addBonus", "addCoin", "bonus", "coin", "rate", "result", "rewardType", "wheelId", "withdrawAmount"}},
      {"GET", "/overseas_game_service/api/invitation_ad/coin_start?pageNum=1&pageSize=10", "",
       {"adCoin", "adCoinTake", "inviteCoin", "inviteCoinTake", "invitedAdRebates", "invitedUserNum", "needAdNum",
        "timeLeft", "yesterdayInviteNum"}},
      {"POST", "/overseas_game_service/api/invitation_ad/take_coin", R"({"data":{"coinType":"friend_ad"}})", {"addCoin", "coin"}},
      {"GET", "/overseas_game_service/api/invitation_ad/rank?pageNum=1&pageSize=20", "", {}},
      {"GET", "/overseas_game_service/api/invitation_ad/coin_record?pageNum=1&pageSize=20", "", {"coinRecordList"}},
      {"GET", "/overseas_game_service/api/invitation_ad/withdraw_start", "",
       {"amount", "minAmount", "invitedUserNum", "yesterdayInviteNum", "rewardInviteNum", "singleInviteAmount",
        "needAdNum", "invitedAdRebates"}},
      {"POST", "/overseas_game_service/api/invitation", R"({"data":{"pageNo":1,"pageSize":10}})",
       {"inviteTarget", "inviteCompleted", "canTakeNum", "taked", "award", "friendInviteds"}},
      {"POST", "/overseas_game_service/api/game/daily_task/start", "",
       {"days", "remainDays", "totalScore", "withdrawType", "withdrawTypeIcon", "tasks", "withdrawAmounts"}},
      {"POST", "/overseas_game_service/api/game/daily_task/finished", R"({"data":{"gameCode": "login"}})", {}},
      {"POST", "/overseas_game_service/api/activity/redeem", R"({"data":{"redeemCode":"PELLORY2024"}})",
       {"addCoin", "addBonus", "result", "type"}},
      {"POST", "/overseas_pay_service/api/withdraw_account", "", {}},
      {"POST", "/overseas_pay_service/api/pointsWithdraw/withdrawRecord", R"({"data":{"sysCode":"invitation,ad_rebate"}})",
       {"amountTotal", "beanList", "currency", "symbol"}},
      // A fresh player has no card (data null); the card's record: WithdrawLedgerTest.
      {"POST", "/overseas_pay_service/api/withdraw_account/creditCardInfo", "", {}},
      {"POST", "/overseas_pay_service/api/pointsWithdraw/page", R"({"data":{"sysCode": "ad_rebate"}})", {}},
      {"POST", "/overseas_common_service/api/score/getByPrdId", "",
       {"prdId", "appleId", "title", "content", "versionLimit", "dayLimit", "totalLimit", "status"}},
      {"POST", "/overseas_coin_service/api/coin/config/getCoinConfigList", "", {"configList"}},
      {"POST", "/overseas_coin_service/api/user/coin/getUserCoinInfo", R"({"data": {"sysCode": "pellory_gold"}})", {"userCoin"}},
      {"POST", "/overseas_coin_service/api/user/coin/generateCoin",
       R"({"data": {"sysCode": "pellory_gold", "coinCode": "10220"}})", {}},
      {"POST", "/overseas_coin_service/api/coin/config/getCoinConfig", R"({"data": {"sysCode": "pellory_gold"}})", {"coinConfig"}},
      {"POST", "/overseas_attribution_service/internal/adjust/clientAttribution",
       R"({"data":{"clickLabel":"{\"inviteCode\":\"ABCDEFGHIJK\",\"inviteType\":\"2\"}","network":"invite","trackerName":"invite"}})",
       {}},
  };
}

// A missing or unparsable reply ends the whole test through ASSERT, so the rows after it are not
// tried. A wrong status, code or member is only recorded and the loop goes on; the trace tells
// which row it was.
TEST_F(StandinTest, EveryEndpointAnswersAWellFormedRequestWithItsRecord) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.body);
    // A signed header is taken once, so each signed row gets its own here. One header shared by
    // the signed rows would be refused from the second on.
    Json header = c.isSigned ? Signed(header_) : header_;
    int status = 0;
    // The std::string makes this a comparison of text. Two const char* compared directly would
    // compare addresses.
    auto res = c.method == std::string("GET") ? client_->Get(c.path, Auth(header))
                                              : client_->Post(c.path, Auth(header), c.body, "application/json");
    // The result is empty when the request failed below HTTP, for example on a lost connection,
    // and must be tested before it is dereferenced.
    ASSERT_TRUE(res);
    status = res->status;
    EXPECT_EQ(status, 200);
    Json j = ParseOrNull(res->body);
    ASSERT_TRUE(j.is_object());
    // The fallback -99 makes a reply without a code fail here; a fallback of 0 would let it pass.
    EXPECT_EQ(j.value("code", -99), 0) << j.dump();
    ASSERT_TRUE(j.contains("data"));
    // contains is false for anything but an object, so a row with members also proves that data is
    // one. It looks at the key only: a member holding null still passes here.
    for (const char* m : c.members) EXPECT_TRUE(j["data"].contains(m)) << "missing " << m;
    // Searches the raw text, so a null member at any depth of a GET reply is found. POST replies
    // are left out because some of them carry null by design, such as creditCardInfo for a player
    // without a card.
    if (c.method == std::string("GET")) {
      EXPECT_EQ(res->body.find(":null"), std::string::npos);
    }
  }
}

// Covers what the table cannot see: the type of a value, what is nested inside it, and whether two
// replies agree with each other.
TEST_F(StandinTest, RecordsCarryTheSpecifiedShapes) {
  Json cfg = Post(G + "/api/game/config", R"({"data": {"gameCode": "client_json"}})");
  // The config member is a string that itself holds JSON, so it takes a second parse before its
  // members can be reached.
  Json inner = ParseOrNull(cfg["data"]["config"].get<std::string>());
  EXPECT_TRUE(inner["OKSpin"]["home"].contains("isApi"));
  // rfind with start position 0 can match only at the beginning, so the result 0 means that the
  // URL starts with this server's own address and port.
  EXPECT_EQ(inner["WeMedia"]["ShowURL"].get<std::string>().rfind("http://127.0.0.1:" + std::to_string(server_->Port()), 0), 0u);

  Json xmas = Post(G + "/api/game/config", R"({"data": {"gameCode": "christmas"}})");
  EXPECT_EQ(ParseOrNull(xmas["data"]["config"].get<std::string>())["config"]["Trees"].size(), 3u);

  Json draw = Post(G + "/api/game/config", R"({"data":{"gameCode":"lucky_draw"}})");
  EXPECT_TRUE(ParseOrNull(draw["data"]["config"].get<std::string>()).contains("lotteryProbabilities"));

  Json list = Get(G + "/api/game/withdraw/list");
  // Must stop the test when data is no array, since the next line takes its first element.
  ASSERT_TRUE(list["data"].is_array());
  EXPECT_EQ(list["data"][0]["businessCode"], "invitation");
  EXPECT_TRUE(Get(G + "/api/invitation_ad/rank?pageNum=1&pageSize=20")["data"].is_array());
  EXPECT_TRUE(Get(G + "/api/newcomer_task")["data"]["leftTime"].is_string());
  // Here data is the bare number itself, which is why this request has no members in the table.
  EXPECT_TRUE(Post("/overseas_coin_service/api/user/coin/generateCoin",
                   R"({"data": {"sysCode": "pellory_gold", "coinCode": "10220"}})")["data"].is_number());

  // The spin names a segment of the wheel.
  Json wheel = Get(G + "/api/ad_rebate/wheel_info")["data"]["wheelRewards"];
  // The spin goes through the signed path, so a signed copy takes the place of the player's usual
  // header for this one call.
  Json header = Signed(header_);
  Json spin = Post(G + "/api/ad_rebate/finished", R"({"data":{"gameCode":"new_lucky_wheel"}})", &header)["data"];
  bool found = false;
  // The pick is random, so the test asks only that the id is one of the wheel's. The |= keeps
  // found true once a segment has matched.
  for (const Json& s : wheel) found |= s["id"] == spin["wheelId"];
  EXPECT_TRUE(found) << spin.dump();
}

// The first login creates the player and fixes the country; the second, with the same device id
// and no country, must find that player again.
TEST_F(StandinTest, LoginRecordAndCountryCurrency) {
  Json first = Login("device-th", "th")["loginInfo"]["accountDto"];
  EXPECT_TRUE(first["newUser"].get<bool>());
  // User ids lie above 4294967296, so code that stores one in 32 bits loses part of it. The shift
  // is done on a 64-bit one because shifting a 32-bit int by 32 is undefined.
  EXPECT_GT(first["userId"].get<std::int64_t>(), std::int64_t{1} << 32);
  EXPECT_EQ(first["countryCode"], "TH");
  EXPECT_EQ(first["currency"], "THB");
  Json again = Login("device-th")["loginInfo"];
  EXPECT_FALSE(again["accountDto"]["newUser"].get<bool>());
  // The count is checked as well because the loop after it would pass on an empty map.
  EXPECT_EQ(again["configDto"]["gameScenesMap"].size(), 28u);
  for (const auto& [name, value] : again["configDto"]["gameScenesMap"].items()) EXPECT_EQ(value, 1) << name;

  // The header carries no "|" (the login reply is split at it) and names the device.
  Json header = Login("device-th")["header"];
  // Searches the serialised header, so a bar in any key or value is found.
  EXPECT_EQ(header.dump().find('|'), std::string::npos);
  EXPECT_EQ(header["deviceId"], "device-th");

  // A device that has never logged in cannot log in again; the refusal is read from the code in
  // the body.
  auto res = client_->Post("/standin/login_again", R"({"deviceId":"nobody"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_NE(ParseOrNull(res->body)["code"], 0);
}

TEST_F(StandinTest, PartnerPathsAndFiles) {
  // The key is taken from the config the server hands out, as a client would get it, so the test
  // holds when the configured key changes.
  std::string key = ParseOrNull(Post(G + "/api/game/config", R"({"data": {"gameCode": "client_json"}})")["data"]["config"]
                                    .get<std::string>())["OKSpin"]["AppKey"];
  auto res = client_->Get(("/v1/materials/get?app_key=" + key).c_str());
  ASSERT_TRUE(res);
  Json materials = ParseOrNull(res->body);
  EXPECT_EQ(materials["code"], 0);
  EXPECT_TRUE(materials["data"][0].contains("placement_id"));

  // The partner checks its sign: sorted pairs after the path, HMAC-SHA256 with the app secret.
  const std::string ids = R"(["12345678901234","99"])";
  // Names and values are joined with nothing between them: country=ID becomes countryID and
  // gaid=g-1 becomes gaidg-1. The order is alphabetical by name, and sign itself is left out. A
  // changed query value has to be changed here too.
  std::string text = "/marketing/rta/adrequest" + std::string("app_key123456campaign_id_list") + ids +
                     "countryIDgaidg-1member_id123456789sign_methodsha256timestamp1700000000000";
  // The parameters are deliberately not in sorted order, so the server has to sort them itself to
  // reach the same sign. The value of sign is appended at each call.
  std::string query = "?app_key=123456&timestamp=1700000000000&sign_method=sha256&country=ID&member_id=123456789"
                      "&gaid=g-1&campaign_id_list=" + ids + "&sign=";
  // One sign serves both prefixes, because the signed text starts at /marketing and holds neither
  // /rest nor /lazada.
  for (const char* prefix : {"", "/lazada"}) {
    res = client_->Get((std::string(prefix) + "/rest/marketing/rta/adrequest" + query + HmacSha256Hex("test-secret", text)).c_str());
    ASSERT_TRUE(res);
    Json rta = ParseOrNull(res->body);
    EXPECT_EQ(rta["code"], "0") << res->body;
    ASSERT_EQ(rta["data"]["target_list"].size(), 1u);
    EXPECT_TRUE(rta["data"]["target_list"][0]["target"].get<bool>());
  }
  // Same query with a wrong sign. This partner reports its code as a string, "0" or a name, unlike
  // the numeric codes elsewhere.
  res = client_->Get(("/rest/marketing/rta/adrequest" + query + "00").c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ(ParseOrNull(res->body)["code"], "IncompleteSignature");
  res = client_->Get(("/okspin/v1/materials/get?app_key=" + key).c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ(ParseOrNull(res->body)["code"], 0);

  res = client_->Get("/files/img/coin.png");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // A PNG file starts with the byte 0x89, followed by these three letters.
  EXPECT_EQ(res->body.substr(1, 3), "PNG");
  // The second and third paths try to climb out of the file directory, once plainly and once with
  // the dots percent-encoded. Both must look like a file that does not exist.
  for (const char* missing : {"/files/img/none.png", "/files/../seed.json", "/files/%2e%2e/seed.json", "/nothing"}) {
    res = client_->Get(missing);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404) << missing;
  }
}

}  // namespace
}  // namespace standin::test

namespace standin::test {

// A segment chosen through the control surface wins the next spin only; the spin pays its coins or cash once.
TEST_F(StandinTest, ChosenWheelSegmentWinsOnce) {
  const std::string G = "/overseas_game_service";
  // Signs on every call, since a header that was already used would be refused.
  auto spin = [&] {
    Json header = Signed(header_);
    return Post(G + "/api/ad_rebate/finished", R"({"data":{"gameCode":"new_lucky_wheel"}})", &header)["data"];
  };
  // No deviceId is given, yet the choice must reach this player's next spin; the later choice
  // names the device.
  EXPECT_EQ(Control("POST", "wheel", {{"next", 303}})["code"], 0);
  // Read just before the spin, so the difference afterwards is that spin's payment alone: segment
  // 303 pays 0.2 in cash and no coins.
  double cash = BalanceOf("new_lucky_wheel");
  Json won = spin();
  EXPECT_EQ(won["wheelId"], 303);
  EXPECT_DOUBLE_EQ(won["withdrawAmount"].get<double>(), 0.2);
  EXPECT_DOUBLE_EQ(won["addCoin"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(BalanceOf("new_lucky_wheel"), cash + 0.2);

  Control("POST", "wheel", {{"next", 306}, {"deviceId", "device-1"}});
  EXPECT_EQ(spin()["wheelId"], 306);
  // Later spins are the server's own picks again: the seed weighs 306 at 5 in 100.
  std::set<int> ids;
  // A choice that stuck would give 306 eight times and leave one id in the set. By weight alone
  // that happens with a chance of 0.05 to the eighth power, about 4 in 100 billion.
  for (int i = 0; i < 8; ++i) ids.insert(spin()["wheelId"].get<int>());
  EXPECT_GT(ids.size(), 1u);

  // A segment that is not on the wheel is refused when it is chosen. The request is sent directly
  // because the HTTP status is needed, not just the body.
  auto res = client_->Post("/__control/wheel", R"({"next": 999})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
}

}  // namespace standin::test
