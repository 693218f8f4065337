/*
 * Tests the offer wall's model from two sides. Order, DeepLink and CanOpenGame are called directly
 * with tables of input and wanted result, without a server. The request and claim tests work
 * against a test server, whose state they set with Control, whose refusals they provoke with Fault
 * and whose balances they read back. Replies arrive while StepUntil steps frames, so the callbacks
 * write into locals of the test that must outlive the wait. The model is a singleton and its
 * reward hook is static, so both are put back between tests.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "tests/reward_sdk/extensions/StandinPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using engine::json::Json;

namespace {

QXIntegralItem Game(const std::string& prdId, int index) {
  QXIntegralItem g;
  g.prdId = prdId;
  g.index = index;
  return g;
}
// The name is stored as the url, which is where Names reads it back from.
QXOtherItem Other(const std::string& name, const std::string& type, int index) {
  QXOtherItem o;
  o.index = index;
  o.type = type;
  o.url = name;
  return o;
}
// Games by prdId, others by url (the OKSpin placement's entry reads "okspin").
std::string Names(const std::vector<QXIntegralEntry>& entries) {
  // An entry that is not a game and has no url reads as "okspin", so the tables below must give
  // their own other entries a name.
  std::string out;
  for (const auto& e : entries) {
    if (!out.empty()) out += ",";
    if (auto* g = std::get_if<QXIntegralItem>(&e))
      out += g->prdId;
    else
      out += std::get<QXOtherItem>(e).url.empty() ? "okspin" : std::get<QXOtherItem>(e).url;
  }
  return out;
}

// Covers how three sources merge into one list: games, the ready placement and the server's other
// entries.
TEST(IntegralWallOrder, GamesByWeightThenThePlacementThenTheOthers) {
  sdk::OKSpinPlacement at1{"9002", 1, 0, {}, 5, "img.png", 1};
  // A copy that differs in the image alone, so a changed result can come from nothing else.
  // Without an image the placement is passed over and the server's own OkSpin entry stays.
  sdk::OKSpinPlacement noImage = at1;
  noImage.image.clear();
  sdk::OKSpinPlacement past = at1;
  past.index = 3;
  QXIntegralWallConfig three;
  three.withdrawItems = {Game("g1", 0), Game("g2", 1), Game("g3", 2)};
  // Given out of order on purpose: Y comes first in the list but X has the lower index. X goes to
  // the front and moves Y's place from 2 to 3. That equals the number of games, so Y is wanted
  // behind g3 and not before it.
  three.otherCoinWallItems = {Other("Y", "Quillet", 2), Other("X", "Quillet", 0)};
  QXIntegralWallConfig withServerOkSpin = three;
  // In the cases with this config, S survives when the placement has no image and gives way to the
  // placement when that is used, so the wall does not hold both.
  withServerOkSpin.otherCoinWallItems.push_back(Other("S", "OkSpin", 1));
  QXIntegralWallConfig weighted;
  weighted.weight = 2;
  weighted.withdrawItems = {Game("A", 5), Game("B", 8)};
  // The wanted orders fit index plus weight times count: A comes to 5 + 2 * 3 = 11 and falls
  // behind B at 8. With weight 0 it stays at 5 and leads.
  weighted.prdIdAdNumMap = {{"A", 3}};
  QXIntegralWallConfig unweighted = weighted;
  unweighted.weight = 0;
  QXIntegralWallConfig equal;
  // Three games share index 4, so the sort has to be stable: e3 with index 1 moves to the front
  // and e1, e2, e4 keep their given order.
  equal.withdrawItems = {Game("e1", 4), Game("e2", 4), Game("e3", 1), Game("e4", 4)};

  struct Case {
    const char* name;
    // A reference, so the configs above must outlive the table. The placement is held by value.
    const QXIntegralWallConfig& config;
    std::optional<sdk::OKSpinPlacement> okSpin;
    bool ready;
    std::string want;
  } cases[] = {
      {"weight 2", weighted, std::nullopt, false, "B,A"},
      {"weight 0", unweighted, std::nullopt, false, "A,B"},
      {"placement at 1", three, at1, true, "X,g1,okspin,g2,g3,Y"},
      {"placement not ready: Y at 3 is appended", three, at1, false, "X,g1,g2,g3,Y"},
      {"placement without image keeps the server's OkSpin", withServerOkSpin, noImage, true, "X,g1,S,g2,g3,Y"},
      {"server OkSpin dropped otherwise", withServerOkSpin, at1, true, "X,g1,okspin,g2,g3,Y"},
      {"placement index past n", three, past, true, "X,g1,g2,g3,okspin,Y"},
      {"equal indexes keep the server's order", equal, std::nullopt, false, "e3,e1,e2,e4"},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(QXIntegralWallModel::Order(c.config, c.okSpin, c.ready)), c.want) << c.name;
}

TEST(IntegralWallDeepLink, BothFormsEncodeTheirValuesAndContinueAQuery) {
  // The host set here picks the form of the link. An address on app.adjust.com gets label,
  // utm_source and campaign, and the others get bindCode, pid and af_c_id.
  engine::Settings::Reset({{"partners", {{"adjust", {{"trackerHost", "app.adjust.com"}}}}}});
  // The code and the product are passed to DeepLink, while the media source travels in the item.
  // An address that already has a query is continued with "&" instead of "?". Values are
  // percent-encoded, so "A&B" becomes A%26B and cannot split the query. Empty values keep their
  // keys. The label is a small JSON object that is encoded as a whole.
  struct Case {
    std::string url, code, media, product, want;
  } cases[] = {
      {"https://app.example.test/g", "AB12", "wall", "18", "https://app.example.test/g?bindCode=AB12&pid=wall&af_c_id=18"},
      {"https://app.example.test/g?x=1", "A&B", "w=1", "18", "https://app.example.test/g?x=1&bindCode=A%26B&pid=w%3D1&af_c_id=18"},
      {"https://app.example.test/g", "", "", "", "https://app.example.test/g?bindCode=&pid=&af_c_id="},
      {"https://app.adjust.com/abc", "AB12", "wall", "18",
       "https://app.adjust.com/abc?label=%7B%22bindCode%22%3A%22AB12%22%2C%22inviteType%22%3A1%7D&utm_source=wall&campaign=18"},
      {"https://app.adjust.com/abc?x=1", "A&B", "m", "1 8",
       "https://app.adjust.com/abc?x=1&label=%7B%22bindCode%22%3A%22A%26B%22%2C%22inviteType%22%3A1%7D&utm_source=m&campaign=1%208"},
  };
  for (const auto& c : cases) {
    QXIntegralItem g;
    g.oneLinkUrl = c.url;
    g.mediaSource = c.media;
    EXPECT_EQ(QXIntegralWallModel::DeepLink(g, c.code, c.product), c.want);
  }
}

// The refused rows break one rule apiece: a package without a dot, a character outside Java names,
// an empty part between two dots, a scheme that is not a web link, and a space in the link. A "$"
// is accepted in the class, as inner classes have it.
TEST(IntegralWallOpenGame, OnlyJavaNamesAndOpenableLinks) {
  struct Case {
    std::string pkg, cls, link;
    bool ok;
  } cases[] = {
      {"com.example.tile", "com.example.tile.Main", "https://app.example.test/g?bindCode=1", true},
      {"com.example.tile", "com.example.tile.Main$Inner", "https://app.example.test/g", true},
      {"tile", "com.example.tile.Main", "https://app.example.test/g", false},
      {"com.example.tile;rm", "com.example.tile.Main", "https://app.example.test/g", false},
      {"com.example.tile", "com..Main", "https://app.example.test/g", false},
      {"com.example.tile", "com.example.tile.Main", "file:///etc/passwd", false},
      {"com.example.tile", "com.example.tile.Main", "https://app.example.test/g x", false},
  };
  for (const auto& c : cases) {
    QXIntegralItem g;
    g.pkgName = c.pkg;
    g.clsName = c.cls;
    // Made anew for each row, so a reason left by a refused row cannot pass for the reason of the
    // next.
    std::string why;
    EXPECT_EQ(QXIntegralWallModel::CanOpenGame(g, c.link, &why), c.ok) << c.pkg << " " << c.cls << " " << c.link;
    // The reason and the result must agree: refused rows explain themselves and accepted rows
    // leave the text empty.
    EXPECT_EQ(why.empty(), c.ok);
  }
}

// Resetting the singleton on both sides keeps a config loaded by one test from answering for a
// load that failed in the next. On the way out it goes before the base fixture, while what it may
// still use is there.
class IntegralWallModel : public StandinPageFixture {
 protected:
  void SetUp() override {
    StandinPageFixture::SetUp();
    QXIntegralWallModel::ResetInstance();
  }
  void TearDown() override {
    QXIntegralWallModel::ResetInstance();
    StandinPageFixture::TearDown();
  }
};

TEST_F(IntegralWallModel, TheWallRequestKeepsTheConfigAndOrdersTheEntries) {
  LogIn();
  std::optional<std::vector<QXIntegralEntry>> got;
  // There is no failure callback here, so a refused request would show as a wait that runs out.
  QXIntegralWallModel::Instance().ReqConfig([&](const auto& entries) { got = entries; }, nullptr);
  ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
  const auto& config = QXIntegralWallModel::Instance().integralWallConfig;
  ASSERT_TRUE(config);
  EXPECT_EQ(config->withdrawItems.size(), 1u);
  // Compares the first five characters, which is the length of "10090": the game must lead, and
  // what follows it is left open.
  EXPECT_EQ(Names(*got).substr(0, 5), "10090");
  // Every wall request waits for the reply; a refused one passes its msg on and keeps the config.
  Fault({{"path", "/overseas_game_service/api/coin_wall"}, {"code", 1001}, {"msg", "wall closed"}});
  std::optional<std::string> error;
  QXIntegralWallModel::Instance().ReqConfig(nullptr, [&](const std::string& e) { error = e; });
  ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
  EXPECT_EQ(*error, "wall closed");
  // The refusal must not clear what the first request stored, since the rest of the wall goes on
  // reading it.
  EXPECT_TRUE(QXIntegralWallModel::Instance().integralWallConfig);
}

}  // namespace

namespace {

TEST_F(IntegralWallModel, ACashClaimBooksTheAmountTheRowShows) {
  LogIn();
  // A rewardType of 1 turns the wall to cash. This has to come before the claim, because the
  // server books a task by its current mode.
  Control("POST", "seed", {{"coinWall", {{"rewardType", 1}}}});
  // Task 401 is the install, which cannot be claimed until the partner app counts as installed.
  Control("POST", "partner_game", {{"prdId", "10090"}, {"installed", true}});
  std::optional<std::string> reply;
  // Posts straight to the cash endpoint instead of going through OnCoinTake, so the raw envelope
  // can be inspected. A transport error is stored as a reply too, which ends the wait at once and
  // shows up in the message of the assertions.
  sdk::SDKTool::Start(sdk::SDKTool::SendPostRequest(
      sdk::FrameConst::ServerHost() + "/api/coin_wall/take_withdraw_coin", R"({"data":{"prdId":"10090","taskId":401}})",
      [&](const std::string& body) { reply = body; }, [&](const std::string& e) { reply = "error " + e; }));
  ASSERT_TRUE(StepUntil([&] { return reply.has_value(); }));
  auto envelope = sdk::SDKTool::ParseEnvelope(*reply);
  ASSERT_TRUE(envelope) << *reply;
  EXPECT_EQ(envelope->code, 0) << *reply;
  // A missing field reads as 0.0 and fails the comparison.
  EXPECT_DOUBLE_EQ(envelope->data.value("takeAmount", 0.0), 300.0);  // the row's "+300"
  EXPECT_DOUBLE_EQ(envelope->data.value("amount", 0.0), 300.0);
}

}  // namespace

namespace {

TEST_F(IntegralWallModel, ClaimsPayOnceAndAFailedClaimIsLogged) {
  LogIn();
  std::vector<std::string> seen;
  // The hook is static and the replacement captures a local list by reference. It has to be put
  // back at the end, or a later claim would write into a list that is gone.
  auto kept = QXIntegralWallModel::showReward;
  QXIntegralWallModel::showReward = [&](double coins) { seen.push_back("reward " + std::to_string(int(coins))); };
  auto claim = [&](bool cash, int task) {
    // The list is shared by all claims of the test, so the wait looks for growth beyond this size
    // and not for a first entry.
    size_t before = seen.size();
    auto success = [&] { seen.push_back("success"); };
    auto fail = [&] { seen.push_back("fail"); };
    if (cash)
      QXIntegralWallModel::OnCoinTake("10090", task, success, fail, [&](double take, double amount) {
        seen.push_back("cash " + std::to_string(int(take)) + "/" + std::to_string(int(amount)));
      });
    else
      QXIntegralWallModel::OnPointTake("10090", task, success, fail);
    // "success" is recorded before the reward, so it does not end the wait: the claim is over when
    // the last entry is a reward, a cash line or a failure. A failed assertion leaves this lambda
    // alone, and the test goes on to restore the hook.
    ASSERT_TRUE(StepUntil([&] { return seen.size() > before && seen.back() != "success"; }));
  };
  claim(false, 401);  // not installed yet
  // The partner app's openings: the first installs it, each later one advances the level task by 3 (4 of 10).
  auto open = [&](int opens) { Control("POST", "partner_game", {{"prdId", "10090"}, {"installed", true}, {"opens", opens}}); };
  open(0);
  claim(false, 401);
  claim(false, 401);  // taken
  open(1);
  // The level task started at 4, so one opening brings it to 4 + 3 = 7 and the claim must be
  // refused.
  claim(false, 402);  // 7 of 10
  open(2);
  claim(false, 402);
  // The three failures are, in order, the install before it happened, the install claimed a second
  // time and the level at 7 of 10. A reward follows directly on its own success, and no failure
  // brings one.
  EXPECT_EQ(seen, (std::vector<std::string>{"fail", "success", "reward 300", "fail", "fail", "success", "reward 800"}));
  EXPECT_TRUE(Logged("<color=#FF0000>领取积分墙奖励失败</color> 返回结果=already taken"));
  QXIntegralWallModel::showReward = kept;
}

}  // namespace

namespace {

// The mode decides how every claim is booked: a mode of the wrong type fails the wall instead of reading as
// points, and the stand-in refuses a claim whose kind is not the task's.
TEST_F(IntegralWallModel, AMalformedRewardTypeFailsTheWallAndAClaimOfTheWrongKindBooksNothing) {
  LogIn();
  Control("POST", "partner_game", {{"prdId", "10090"}, {"installed", true}});
  std::optional<std::vector<QXIntegralEntry>> got;
  // A good load comes first, so that there is a stored config with mode 0 for the malformed
  // replies to leave untouched.
  QXIntegralWallModel::Instance().ReqConfig([&](const auto& entries) { got = entries; }, nullptr);
  ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
  // Includes values that a lenient conversion would turn into a number: "1", true and 1.5 could
  // all be read as 1.
  for (const nlohmann::json& mode : {nlohmann::json("1"), nlohmann::json("cash"), nlohmann::json(true),
                                     nlohmann::json::array({1}), nlohmann::json({{"v", 1}}), nlohmann::json(1.5)}) {
    Control("POST", "seed", {{"coinWall", {{"rewardType", mode}}}});
    std::optional<std::string> error;
    // Waiting for either outcome makes a wrongly accepted mode fail straight away instead of
    // running out the wait.
    bool loaded = false;
    QXIntegralWallModel::Instance().ReqConfig([&](const auto&) { loaded = true; },
                                              [&](const std::string& e) { error = e; });
    ASSERT_TRUE(StepUntil([&] { return loaded || error.has_value(); })) << mode.dump();
    EXPECT_FALSE(loaded) << mode.dump();
    EXPECT_EQ(error.value_or(""), "malformed rewardType") << mode.dump();
    // The last good mode stays.
    ASSERT_TRUE(QXIntegralWallModel::Instance().integralWallConfig);
    EXPECT_EQ(QXIntegralWallModel::Instance().integralWallConfig->rewardType, 0) << mode.dump();
  }
  // The wall is cash ("1" read as the stand-in's own mode): a points claim of its task is refused, nothing booked.
  Control("POST", "seed", {{"coinWall", {{"rewardType", "1"}}}});
  // Taken after the mode is set and before the claims, so that later differences come from the
  // claims alone.
  const double coin = Balance("coin"), cash = Balance("coin_wall");
  std::vector<std::string> seen;
  QXIntegralWallModel::OnPointTake("10090", 401, [&] { seen.push_back("success"); }, [&] { seen.push_back("fail"); });
  ASSERT_TRUE(StepUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, (std::vector<std::string>{"fail"}));
  EXPECT_TRUE(Logged("the task pays cash"));
  EXPECT_EQ(Balance("coin"), coin);
  EXPECT_EQ(Balance("coin_wall"), cash);
  // The same task claimed as cash is booked once, as cash.
  seen.clear();
  QXIntegralWallModel::OnCoinTake("10090", 401, [&] { seen.push_back("success"); }, [&] { seen.push_back("fail"); },
                                  [&](double, double) { seen.push_back("cash"); });
  // A cash claim that works records more than one entry, so the whole list is searched and not
  // just its end.
  auto has = [&](const char* what) { return std::find(seen.begin(), seen.end(), what) != seen.end(); };
  ASSERT_TRUE(StepUntil([&] { return has("cash") || has("fail"); }));
  EXPECT_FALSE(has("fail"));
  // The points balance must stay as it was before both claims; the money goes to the wall's own
  // balance and nowhere else.
  EXPECT_EQ(Balance("coin"), coin);
  EXPECT_GT(Balance("coin_wall"), cash);
}

}  // namespace
