#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "platform/json/Json.h"
#include "platform/ui/Font.h"
#include "tests/TestPaths.h"
#include "tests/frame/ShownTemplates.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

// Texts that no binder labels because the window's code writes them from the language sheet or from data: the
// level mark ("LV" from the sheet and the level), the language list's code, the ad-loading line ("AdLoading"
// from the sheet and a countdown), and the game's name.
const std::set<std::string> kWrittenByCode = {
    "UIMain/Board/LvTxt",
    "UIPause/Panel/ContinueBtn/Label",
    "QXAdLoadView/Panel/Text",
    "Init/ImageCanvas/Title",
    "QXScratcherView/Root/lockView/tipsText",
    "QXNewWheelView/Root/cashOutBtn/Text",
    "QXRateView/Root/Panel/titleText",
    "QXRateView/Root/Panel/contentText",
    "QXSignInView/Root/titleImage/Text",
    "QXSignInView/Root/cliamBtn_click/claim",
    "QXSignInView/Root/ItemLayout/item1/day/Text",
    "QXSignInView/Root/ItemLayout/item2/day/Text",
    "QXSignInView/Root/ItemLayout/item3/day/Text",
    "QXSignInView/Root/ItemLayout/item4/day/Text",
    "QXSignInView/Root/ItemLayout/item5/day/Text",
    "QXSignInView/Root/ItemLayout/item6/day/Text",
    "QXSignInView/Root/ItemLayout/item7/day/Text",
    "QXCreditCardView/Root/cardObj/labDeadLine",
    "QXCreditCardView/Root/cardObj/labCVV",
};

// Names shown as they are in every language: the payout wallets of the cash-out pages.
const std::set<std::string> kNames = {"DANA", "OVO", "PagBank", "TrueMoney", "YooMoney", "Lazada", "Mobile"};

// Letters in a text: Latin letters and every character outside ASCII that is not punctuation or a symbol
// (a lone letter such as a close button's "X" is an icon).
int Letters(const std::string& text) {
  int n = 0;
  for (char32_t c : engine::DecodeUtf8(engine::StripRichText(text))) {
    if (c < 0x80) n += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    else n += !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFF00 && c <= 0xFF0F);
  }
  return n;
}

struct Found {
  std::string path;
  std::string text;
  std::string key;  // the binder's key; empty when the text has no binder
};

void Walk(const Json& node, const std::string& parent, std::vector<Found>& out) {
  if (!node.is_object()) return;
  std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
  std::string path = parent.empty() ? name : parent + "/" + name;
  static const Json kNone = Json::array();
  const Json& components = node.contains("components") ? node["components"] : kNone;
  const Json& children = node.contains("children") ? node["children"] : kNone;
  const Json* text = nullptr;
  std::string key;
  bool bound = false;
  for (const Json& c : components) {
    if (!c.is_object()) continue;
    std::string type = c.value("type", "");
    if (type == "Text") text = &c;
    if (IsLanguageBinder(type)) {
      bound = true;
      key = BinderKey(c);
    }
  }
  std::string shown = text && text->contains("text") && (*text)["text"].is_string() ? (*text)["text"].get<std::string>() : "";
  if (text) out.push_back({path, shown, bound ? (key.empty() ? "?" : key) : ""});
  for (const Json& child : children) Walk(child, path, out);
}

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Every template the game and the SDK show: a visible text with letters is bound to a language key that the
// sheet holds (or is written by its window's code), so a language switch relabels it.
TEST(TemplateTexts, EveryVisibleTextWithLettersIsBoundToASheetKey) {
  const fs::path assets = fs::path(SourcePath("")) / "assets";
  auto sheet = engine::json::Parse(Read(assets / "YRLanguages.json"));
  ASSERT_TRUE(sheet && sheet->contains("dataArray"));
  std::set<std::string> keys;
  for (const Json& row : (*sheet)["dataArray"]) keys.insert(row.value("key", ""));

  std::vector<fs::path> templates = ShownTemplates(assets);
  ASSERT_GT(templates.size(), 10u);

  std::set<std::string> codeWrittenSeen;
  std::map<std::string, std::string> bound;
  for (const fs::path& file : templates) {
    SCOPED_TRACE(file.string());
    auto doc = engine::json::Parse(Read(file));
    ASSERT_TRUE(doc && doc->is_object());
    std::vector<Found> texts;
    if (doc->contains("roots"))
      for (const Json& root : (*doc)["roots"]) Walk(root, "", texts);
    else
      Walk(*doc, "", texts);
    for (const Found& t : texts) {
      if (kWrittenByCode.count(t.path)) {
        codeWrittenSeen.insert(t.path);
        continue;
      }
      if (!t.key.empty()) {
        bound[t.path] = t.key;
        EXPECT_TRUE(keys.count(t.key)) << t.path << ": the sheet has no key " << t.key;
        continue;
      }
      if (kNames.count(t.text) || t.text.find('@') != std::string::npos) continue;  // a name, an example address
      EXPECT_LT(Letters(t.text), 2) << t.path << " shows \"" << t.text << "\" with no language binder";
    }
  }
  EXPECT_EQ(codeWrittenSeen, kWrittenByCode) << "a listed text is gone: drop it from the list";
  // The walk sees the binders (a template format it cannot read would pass silently otherwise).
  EXPECT_EQ(bound["UIMain/SdkBtns/Wall/Btn/Label"], "Offers");
  EXPECT_EQ(bound["Init/ImageCanvas/Tips/CloseBtn/Label"], "Retry");
  EXPECT_EQ(bound["QXAdLimitView/Panel/Tip"], "AdLimitTip");
}
