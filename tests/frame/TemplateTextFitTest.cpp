/*
 * Lays out the texts of the shown UI templates in thirteen languages and reports those that do not
 * fit. For each language the test reads the sheet, builds each template, with a list row placed in
 * its host page, and lets Collect pair the built texts with their template nodes. It then writes
 * what a player would see, refreshes the layout and measures it. Faults are gathered as strings
 * and reported together at the end, so one run lists them all. Each template is destroyed before
 * the next is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"
#include "tests/TestPaths.h"
#include "tests/frame/ShownTemplates.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Rect;
using engine::Text;
using engine::Vec2;
using nlohmann::json;

// The smallest text a player can read on a 720-wide page, in reference pixels.
constexpr float kMinReadable = 16;
// The least room between two texts side by side.
constexpr float kGap = 6;

// Lists and their rows: a row is laid out where its page puts it (template -> host page, parent path below the
// page's root).
struct Host {
  const char* row;
  const char* page;
  const char* parent;
};
// A template without an entry here is built with no parent. The parent path must exist in the
// page; if it does not, the test reports "no host" as a fault.
const Host kHosts[] = {
    {"sdk/views/extensions/FriendRebateItem", "sdk/views/extensions/QXFriendRebateView", "Root/Root/List/Scroll/Viewport/ItemP"},
    {"sdk/views/extensions/QXFriendRebateRankItem", "sdk/views/extensions/QXFriendRebateRankView", "Root/Scroll/Viewport/itemParent"},
    {"sdk/views/extensions/QXFriendRebateRecordItem", "sdk/views/extensions/QXFriendRebateRecordView", "Root/Scroll/Viewport/RecordItemContent"},
    {"sdk/views/extensions/QXBonusPoolRecordItem", "sdk/views/extensions/QXBonusPoolRecordView", "Root/Scroll/Viewport/RecordItemContent"},
    {"sdk/views/extensions/QXPointsMallRecordItem", "sdk/views/extensions/QXPointsMallRecordView", "Root/Scroll/Viewport/RecordItemContent"},
    {"sdk/views/extensions/DailyTaskItem", "sdk/views/extensions/QXDailyTaskView", "Root/Scroll/Viewport/taskItemContent"},
    {"sdk/views/extensions/DailyTaskLineItem", "sdk/views/extensions/QXDailyTaskView", "Root/Bar/lineItemContent"},
    {"sdk/views/extensions/InviteItem", "sdk/views/extensions/QXInviteTaskView", "Root/InviteItemContent"},
    {"sdk/views/extensions/NewcomerWelfareTaskItem", "sdk/views/extensions/QXNewcomerWelfareTaskView", "Root/itemSR/Viewport/itemContent"},
    {"sdk/views/extensions/NewcomerWelfareTaskItemBtn", "sdk/views/extensions/QXNewcomerWelfareTaskView", "Root/itemBtnSR/Viewport/itemBtnsContent"},
    {"sdk/views/extensions/QXIntegralWallItem", "sdk/views/extensions/QXIntegralWallView", "Root/Scroll/Viewport/GameItemContent"},
    {"sdk/views/extensions/QXIntegralWallOtherItem", "sdk/views/extensions/QXIntegralWallView", "Root/Scroll/Viewport/GameItemContent"},
    {"sdk/views/extensions/mall/QXPointsMallMoneyGroup", "sdk/views/extensions/QXPointsMallView", "Root/pointMallRect/body/Viewport/Content"},
    {"sdk/views/extensions/mall/QXPointsMallCardGroup", "sdk/views/extensions/QXPointsMallView", "Root/pointMallRect/body/Viewport/Content"},
    {"sdk/views/extensions/mall/QXPointsMallGoodsGroup", "sdk/views/extensions/QXPointsMallView", "Root/pointMallRect/body/Viewport/Content"},
    {"sdk/views/extensions/mall/QXPointsMallTaskInfoItem", "sdk/views/extensions/QXPointsMallView",
     "Root/pointMallRect/body/Viewport/Content/taskInfo/taskHolder/taskGroupContent"},
};

// Texts the page's code writes, by template and path: {Key} stands for the key's text in the language, {0} for a
// number; the rest is sample data (server titles come in English).
const std::map<std::string, std::string> kWritten = {
    {"UI/UIMain:UIMain/Board/LvTxt", "{LV}.128"},
    {"sdk/views/extensions/QXFriendRebateView:QXFriendRebateView/Root/Root/Head/DiamondTxt", "3.12K"},
    {"sdk/views/extensions/QXFriendRebateView:QXFriendRebateView/Root/Root/Head/MyIDTxt", "{User ID}:4300000001"},
    {"sdk/views/extensions/QXFriendRebateView:QXFriendRebateView/Root/Root/AdCard/Amount/Get", "{GET}:"},
    {"sdk/views/extensions/QXFriendRebateView:QXFriendRebateView/Root/Root/AdCard/Amount/RewardTxt", "12.5K"},
    {"sdk/views/extensions/QXFriendRebateView:QXFriendRebateView/Root/Root/AdCard/TodayTxt", "{today}:"},
    {"sdk/views/extensions/QXFriendRebateView:QXFriendRebateView/Root/Root/AdCard/CountDown", "23:59:59"},
    {"sdk/views/extensions/QXFriendRebateView:QXFriendRebateView/Root/Root/Info/FriendCountTxt", "{Number of friends}: 1024"},
    {"sdk/views/extensions/QXFriendRebateView:QXFriendRebateView/Root/Root/Info/InvitationCountTxt", "{Yesterday}"},
    {"sdk/views/extensions/FriendRebateItem:Item/Id", "{User ID}:4300100001"},
    {"sdk/views/extensions/FriendRebateItem:Item/Number", "{Number of Ads}: 12 ≈ "},
    {"sdk/views/extensions/FriendRebateItem:Item/CountTxt", "1200"},
    {"sdk/views/extensions/QXOldInvitedView:QXOldInvitedView/Root/Root/Card/Amount/Get", "{GET}:"},
    {"sdk/views/extensions/QXDailyBonusView:QXDailyBonusView/Root/totalBonus", "$1,234.5"},
    {"sdk/views/extensions/QXDailyBonusView:QXDailyBonusView/Root/rankText", "{Defeated players}"},
    {"sdk/views/extensions/QXDailyBonusView:QXDailyBonusView/Root/Top/otherRankText0", "IDAy**yu:$25.5"},
    {"sdk/views/extensions/QXDailyBonusView:QXDailyBonusView/Root/bonusObj/todayBonusText", "{Withdrawal Today}: $0.3"},
    {"sdk/views/extensions/NewcomerWelfareTaskItem:NewcomerWelfareTaskItem/desTxt",
     "Watch 10 videos today to unlock the next cash reward"},
    {"sdk/views/extensions/NewcomerWelfareTaskItem:NewcomerWelfareTaskItem/coutTxt", "(10/10)"},
    {"sdk/views/extensions/QXNewWheelView:QXNewWheelView/Root/cashOutBtn/Text", "{NewWheelCashOut}"},
};

// A marquee scrolls its line through a clipped strip: it is wider than its box by design.
const char* const kScrolling[] = {"UIMain/SdkBtns/NoticeTips/text"};

// Parts that the page's code shows one at a time in one place (or the one over the other, hiding it).
const std::pair<const char*, const char*> kAlternatives[] = {
    {"QXRewardView/Root/Panel/claimBtn", "QXRewardView/Root/Panel/doubleBtn"},
    {"QXChristmasTaskView/Root/shakeBtn", "QXChristmasTaskView/Root/videoBtn"},
    {"QXOperationalView/Root/questionObj", "QXOperationalView/Root/redeemObj"},
    {"QXOperationalView/Root/questionObj/q5", "QXOperationalView/Root/questionObj/AnswerObj"},
    {"QXScratcherView/Root/Cards/currentCard", "QXScratcherView/Root/Cards/nextCard"},
    {"QXCreditCardView/Root/cardObj", "QXCreditCardView/Root/mask"},
    {"QXCreditCardGiftView/Root/GiftView", "QXCreditCardGiftView/Root/EmailInputView"},
    {"QXFriendRebateView/Root/Root/AdCard/TodayTxt", "QXFriendRebateView/Root/Root/AdCard/CountDown"},
};

// True for the part itself and for what lies below it. The test for '/' keeps a path such as
// questionObj/q50 from counting as under questionObj/q5.
bool Under(const std::string& path, const std::string& part) {
  return path.compare(0, part.size(), part) == 0 && (path.size() == part.size() || path[part.size()] == '/');
}

// One text must lie under one part of a pair and the other under its partner, in either order.
// Being under the same part excuses nothing, so such texts are still compared.
bool Alternatives(const std::string& a, const std::string& b) {
  for (const auto& [one, other] : kAlternatives)
    if ((Under(a, one) && Under(b, other)) || (Under(a, other) && Under(b, one))) return true;
  return false;
}

// A file that cannot be opened gives an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One text of a built template with what labels it.
struct Label {
  // Belongs to the built tree, so it is valid only until that tree is destroyed at the end of the
  // template's turn.
  Text* text;
  std::string path;      // from the template's root name
  std::string authored;  // the template's own text
  std::string key;       // the binder's sheet key, or ""
  bool thaiFont = false; // LocationController: the Thai face in Thai
};

// Walks the built tree alongside its template (a nested template's children come first).
void Collect(GameObject& o, const json& node, const std::string& path, std::vector<Label>& out, size_t& child) {
  // The nested template describes this same object, so it is walked with the same object, path and
  // child counter. Its children take the first places, and the node's own children go on from
  // there.
  if (auto it = node.find("template"); it != node.end() && it->is_string())
    if (auto nested = engine::Template::Load(it->get<std::string>())) Collect(o, *nested, path, out, child);
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    // The text is null on an object without a Text component, and the label is then dropped below.
    Label label{o.GetComponent<Text>(), path, "", "", false};
    for (const json& c : *it) {
      if (!c.is_object()) continue;
      std::string type = c.value("type", "");
      if (type == "Text" && c.contains("text") && c["text"].is_string()) label.authored = c["text"].get<std::string>();
      if (IsLanguageBinder(type)) label.key = BinderKey(c);
      if (type == "LocationController") label.thaiFont = true;
    }
    // The nested template may have added this object's text already. If that label is the last in
    // the list it stays, and this one is left out.
    if (label.text && !(out.size() && out.back().text == label.text)) out.push_back(label);
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const json& c : *it) {
      if (!c.is_object()) continue;
      // The counter belongs to the built object, not to the node: after a nested template with two
      // children, the node's own first child is child(2).
      GameObject* built = o.child(child++);
      if (!built) return;
      // Inside each built child the places start again from 0.
      size_t grand = 0;
      Collect(*built, c, path + "/" + c.value("name", std::string("GameObject")), out, grand);
    }
}

// The text's lines as drawn: its laid-out block placed in its box by the alignment, in screen pixels.
Rect InkRect(const Text& t) {
  const engine::TextLayout& l = t.GetLayout();
  Rect r = t.gameObject()->transform().rect();
  int align = static_cast<int>(t.alignment());
  // The alignment value holds column and row together: align % 3 goes from left to right and align
  // / 3 from top to bottom. For 4 both factors are 0.5, which centres the block.
  float hf = (align % 3) * 0.5f, vf = (align / 3) * 0.5f;
  // A block 80 wide, centred in a box 200 wide, starts (200 - 80) * 0.5 = 60 from the box's left
  // edge.
  float left = r.x + (r.width - l.width) * hf;
  // Here y grows upward, so the block's top is the box's upper edge less its share of the free
  // height.
  float top = r.y + r.height - (r.height - l.height) * vf;
  const engine::Transform& tr = t.gameObject()->transform();
  Vec2 a = tr.TransformPoint({left, top - l.height}), b = tr.TransformPoint({left + l.width, top});
  // The minimum and the absolute values keep the rectangle's size positive when a negative scale
  // swaps the corners.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A positive result is the shared length and a negative one the gap: 0 to 10 against 14 to 20
// gives 10 - 14 = -4.
float Overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

class TemplateTextFit : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    engine::InstallUi();
    engine::Screen::SetSize(720, 1280);
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(SourcePath("/assets"));
    // A template cached under another root would otherwise be served for the same path. TearDown
    // clears the cache again for the same reason.
    engine::Template::ClearCache();
  }
  void TearDown() override {
    engine::Assets::SetRoot(previousRoot_);
    engine::Template::ClearCache();
  }
  engine::Engine engine_;
  std::string previousRoot_;
};

// Every text of every template a player sees, in each language of the sheet, laid out at 720 x 1280: it fits its
// box, breaks lines between words only, stays at a readable size, and no two shown texts draw over each other.
TEST_P(TemplateTextFit, EveryTextFitsItsBoxInTheLanguage) {
  const std::string column = GetParam();
  const fs::path assets = fs::path(SourcePath("/assets"));
  auto sheet = engine::json::Parse(Read(assets / "YRLanguages.json"));
  ASSERT_TRUE(sheet && sheet->contains("dataArray"));
  std::map<std::string, std::string> words;
  for (const auto& row : (*sheet)["dataArray"])
    if (row.contains(column) && row[column].is_string()) words[row.value("key", "")] = row[column].get<std::string>();
  // A wrong column name would leave the map empty and every text on its fallback, and the language
  // would pass untested.
  ASSERT_GT(words.size(), 100u);
  // An empty translation counts as missing, because an empty text would be skipped by the checks
  // below.
  auto say = [&](const std::string& key, const std::string& fallback) {
    auto it = words.find(key);
    return it != words.end() && !it->second.empty() ? it->second : fallback;
  };
  // Fills in a kWritten pattern: "{LV}.128" becomes the language's text for LV followed by ".128".
  // A brace that is never closed is copied as it stands.
  auto written = [&](const std::string& pattern) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
      size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
      if (close == std::string::npos) {
        out += pattern[i];
        continue;
      }
      std::string key = pattern.substr(i + 1, close - i - 1);
      // {0} becomes the sample number, and a key that the sheet lacks is shown by its own name.
      std::string text = key == "0" ? "12.5" : say(key, key);
      // The sheet's text may hold {0} itself. The loop ends because the replacement contains no
      // {0}.
      for (size_t at; (at = text.find("{0}")) != std::string::npos;) text.replace(at, 3, "12.5");
      out += text;
      i = close;
    }
    return out;
  };

  int texts = 0;
  std::vector<std::string> faults;
  std::set<std::string> writtenSeen;
  for (const fs::path& file : ShownTemplates(assets)) {
    // Gives the path below the assets folder without its extension, such as UI/UIMain, the form
    // that kHosts and kWritten use.
    std::string rel = fs::relative(file, assets).replace_extension("").string();
    const Host* host = nullptr;
    for (const Host& h : kHosts)
      if (rel == h.row) host = &h;
    auto tree = engine::Template::Load(rel);
    ASSERT_TRUE(tree) << rel;
    std::vector<json> roots;
    // A file may hold several top objects under "roots"; otherwise the file itself is the only
    // root.
    if (tree->contains("roots")) {
      for (const json& r : (*tree)["roots"]) roots.push_back(r);
    } else {
      roots.push_back(*tree);
    }
    engine::log::SetStderrLevel(engine::log::Level::Assert);  // the system's own components are not installed here
    std::vector<GameObject*> built;
    std::vector<Label> labels;
    for (const json& root : roots) {
      GameObject* parent = nullptr;
      if (host) {
        GameObject* page = engine::Template::Instantiate(std::string(host->page));
        // A page that could not be built stays in the list as null, and the clean-up at the end
        // skips it.
        built.push_back(page);
        parent = page ? page->Find(host->parent) : nullptr;
        if (!parent) faults.push_back(rel + ": no host " + host->page + "/" + host->parent);
      }
      GameObject* o = engine::Template::Instantiate(root, parent, !tree->contains("roots"));
      // A hosted row is not listed, since it goes away with its page.
      if (!host) built.push_back(o);
      if (!o) continue;
      size_t child = 0;
      // The path begins with the root's own name, so that after the colon it matches the kWritten
      // keys.
      Collect(*o, root, root.value("name", std::string("GameObject")), labels, child);
    }
    engine::log::SetStderrLevel(engine::log::Level::Debug);
    for (Label& l : labels) {
      std::string shown = l.authored;
      // The sample text in kWritten comes first, then the sheet's text for the binder's key, then
      // the authored text.
      if (auto w = kWritten.find(rel + ":" + l.path); w != kWritten.end()) {
        shown = written(w->second);
        writtenSeen.insert(w->first);
      }
      else if (!l.key.empty()) shown = say(l.key, l.authored);
      l.text->SetText(shown);
      if (l.thaiFont && column == "thai") l.text->SetFont("Noto Sans Thai:bold");
    }
    // Measuring waits until every text of the template is set, because one text's size can move or
    // resize its neighbours.
    engine::ui::Refresh(engine_.world());

    // The entries point into labels, which must not grow from here on.
    std::vector<std::pair<const Label*, Rect>> inks;
    for (const Label& l : labels) {
      const Text& t = *l.text;
      // Without its markup, a text made only of tags counts as blank and is skipped.
      std::string plain = engine::StripRichText(t.text());
      if (plain.find_first_not_of(" \n") == std::string::npos) continue;
      if (std::find(std::begin(kScrolling), std::end(kScrolling), l.path) != std::end(kScrolling)) continue;
      ++texts;
      const engine::TextLayout& layout = t.GetLayout();
      Rect box = t.gameObject()->transform().rect();
      // an object at scale 0 waits for its tween to grow it to its full size
      float scale = t.gameObject()->transform().lossyScale().y;
      if (scale < 0.01f) scale = 1;
      std::ostringstream where;
      where << rel << ": " << l.path << " \"" << plain << "\"";
      if (layout.brokeWord) faults.push_back(where.str() + " breaks inside a word");
      if (layout.width > box.width + 1)
        faults.push_back(where.str() + " is " + std::to_string(static_cast<int>(layout.width)) + " wide in a box of " +
                         std::to_string(static_cast<int>(box.width)));
      // a single line may use the room above and below its letters; more lines must fit whole
      float slack = layout.lines.size() == 1 ? layout.height * 0.12f : 1.f;
      if (layout.height > box.height + slack)
        faults.push_back(where.str() + " needs " + std::to_string(static_cast<int>(layout.height)) + " px of height in " +
                         std::to_string(static_cast<int>(box.height)));
      // A run can have a size of its own, smaller than the layout's, so the smallest one is
      // judged.
      int smallest = layout.fontSize;
      for (const auto& line : layout.lines)
        for (const auto& run : line.runs) smallest = std::min(smallest, run.size);
      // Size 20 at scale 0.75 is drawn at 15 and fails. The 0.01 absorbs float rounding.
      if (smallest * scale < kMinReadable - 0.01f)
        faults.push_back(where.str() + " is drawn at " + std::to_string(smallest * scale) + " px");
      // Hidden texts were still measured against their own boxes above, but only drawn ones can
      // collide.
      if (t.gameObject()->activeInHierarchy() && t.enabled() && t.color().a > 0) inks.push_back({&l, InkRect(t)});
    }
    // Lines of text drawn over or against each other (a line's height holds room above and below the letters).
    for (size_t i = 0; i < inks.size(); ++i)
      for (size_t j = i + 1; j < inks.size(); ++j) {
        if (Alternatives(inks[i].first->path, inks[j].first->path)) continue;
        const Rect &a = inks[i].second, &b = inks[j].second;
        // The allowance follows the smaller line height of the two: lines of 40 and 30 give 0.15 *
        // 30 = 4.5, so the texts may share up to 9 in height. The maximum with 1 avoids a division
        // by zero for a text without lines.
        float pad = 0.15f * std::min(a.height / std::max<size_t>(1, inks[i].first->text->GetLayout().lines.size()),
                                     b.height / std::max<size_t>(1, inks[j].first->text->GetLayout().lines.size()));
        // side by side, words need a gap of kGap to read as two
        if (Overlap(a.x, a.x + a.width, b.x, b.x + b.width) > -kGap && Overlap(a.y, a.y + a.height, b.y, b.y + b.height) > 2 * pad)
          faults.push_back(rel + ": " + inks[i].first->path + " \"" + inks[i].first->text->text() + "\" and " +
                           inks[j].first->path + " \"" + inks[j].first->text->text() + "\" overlap or touch");
      }
    for (GameObject* o : built)
      if (o) o->Destroy();
    // Removes the destroyed objects now, so that the next refresh finds only the next template's
    // texts in the world.
    engine_.world().FlushDestroyed();
  }
  // Keeps the test from passing when few or no templates were found.
  EXPECT_GT(texts, 300);
  // An entry that matched no label means its object was renamed or removed, and its sample text is
  // no longer being checked.
  for (const auto& [path, pattern] : kWritten) EXPECT_TRUE(writtenSeen.count(path)) << path << " is gone";
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit in " << column << ":" << all;
}

// Each value is both the column read from the sheet and the test's name suffix, so it must match
// the sheet exactly and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sheet, TemplateTextFit,
                         ::testing::Values("chinese", "english", "russian", "filipino", "korean", "malay", "portuguese",
                                           "japanese", "thai", "spanish", "indonesian", "vietnamese", "india"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
