#include "UiFixture.h"

#include "platform/runtime/TreeDump.h"
#include "platform/scene/Probes.h"
#include "platform/ui/Layout.h"

namespace engine::testing {
namespace {

// A dump lays the world out once, however many objects it writes (a list of thousands of rows is no slower per
// row than one of ten), and writes each row's rect and text as that layout placed it.
TEST_F(UiTest, TreeDumpLaysTheWorldOutOncePerDump) {
  GameObject* canvas = MakeCanvas("Page");
  GameObject* list = MakeRect(canvas, "List", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
  list->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  constexpr int kRows = 3000;
  for (int i = 0; i < kRows; ++i) {
    GameObject* row = GameObject::Create("Row" + std::to_string(i), list);
    row->AddComponent<LayoutElement>()->preferredHeight = 10;
    MakeRect(row, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>()->SetText("row " + std::to_string(i));
  }
  Probes& probes = ProbeHooks();
  const auto real = probes.rectReader;
  int layouts = 0;
  probes.rectReader = [&](World& world) {
    ++layouts;
    return real(world);
  };
  nlohmann::json tree = DumpTreeJson(engine.world());
  std::string text = DumpTreeText(engine.world());
  probes.rectReader = real;
  EXPECT_EQ(layouts, 2);

  const nlohmann::json* rows = nullptr;
  for (const auto& root : tree["roots"])
    if (root["name"] == "Page") rows = &root["children"][0]["children"];
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), static_cast<size_t>(kRows));
  const nlohmann::json& last = (*rows)[kRows - 1];
  EXPECT_EQ(last["name"], "Row2999");
  EXPECT_NEAR(last["rect"][1].get<double>(), 10.0 * (kRows - 1), 0.5);
  EXPECT_EQ(last["children"][0]["text"], "row 2999");
  EXPECT_NE(text.find("Row2999 @(0," + std::to_string(10 * (kRows - 1))), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
