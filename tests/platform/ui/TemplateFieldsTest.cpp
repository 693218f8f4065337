/*
 * Builds a whole page from a JSON template and then uses it as a player would, to show that
 * component fields arrive and that paths between objects are resolved. The path fields link a
 * scroll view to its content, an input field to its text and hint, and two toggles to a shared
 * group. The checks go through layout, typing and tapping, so a link that was not made shows up as
 * wrong behaviour.
 */
#include "UiFixture.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Probes.h"
#include "platform/scene/Template.h"
#include "platform/ui/ScrollRect.h"

namespace engine::testing {
namespace {

TEST_F(UiTest, TemplateCarriesControlsAndResolvesTheirPaths) {
  auto tree = nlohmann::json::parse(R"({
    "name": "Cashout",
    "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"},
                   {"type": "ToggleGroup"}],
    "children": [
      {"name": "Scroll", "rect": {"anchor": [0.5, 0.5], "size": [400, 400]},
       "components": [{"type": "Image"}, {"type": "RectMask2D"},
                      {"type": "ScrollRect", "content": "Content", "horizontal": false, "movementType": "clamped"}],
       "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
                     "components": [{"type": "VerticalLayoutGroup", "spacing": 10, "childForceExpandHeight": false},
                                    {"type": "ContentSizeFitter", "verticalFit": "preferredSize"}],
                     "children": [{"name": "A", "components": [{"type": "LayoutElement", "preferredHeight": 300}]},
                                  {"name": "B", "components": [{"type": "LayoutElement", "preferredHeight": 300}]}]}]},
      {"name": "Mail", "rect": {"anchor": [0.5, 0.2], "size": [400, 80]},
       "components": [{"type": "Image"}, {"type": "InputField", "contentType": "emailAddress", "textComponent": "Text",
                                          "placeholder": "Hint", "characterLimit": 40}],
       "children": [{"name": "Text", "rect": {"stretch": true}, "components": [{"type": "Text", "raycastTarget": false}]},
                    {"name": "Hint", "rect": {"stretch": true}, "components": [{"type": "Text", "text": "e-mail", "raycastTarget": false}]}]},
      {"name": "Wallet", "rect": {"anchor": [0.3, 0.1], "size": [100, 100]},
       "components": [{"type": "Image", "fillAmount": 0.5, "imageType": "filled", "fillMethod": 0},
                      {"type": "Toggle", "isOn": true, "group": "..", "graphic": "Check"}],
       "children": [{"name": "Check", "rect": {"stretch": true}, "components": [{"type": "Image", "raycastTarget": false}]}]},
      {"name": "Bank", "rect": {"anchor": [0.7, 0.1], "size": [100, 100]},
       "components": [{"type": "Image", "color": 12}, {"type": "Toggle", "group": "..", "graphic": "Check"}],
       "children": [{"name": "Check", "rect": {"stretch": true}, "components": [{"type": "Image", "raycastTarget": false}]}]},
      {"name": "Bogus", "components": [{"type": "NoSuchThing"}, {"type": "Text", "fontSize": "big"}]}
    ]})");
  int errors = 0;
  // Counts every message above or below Debug level, not just errors; the hook refers to a local
  // counter and is removed as soon as the template is built.
  int hook = log::AddHook([&](log::Level level, const std::string&, const std::string&) { errors += level != log::Level::Debug; });
  GameObject* page = Template::Instantiate(tree, nullptr);
  log::RemoveHook(hook);
  ASSERT_NE(page, nullptr);
  EXPECT_GE(errors, 1);  // the unknown type is reported; the bad field keeps its default
  // "big" is not a number, so the size stays at the default of 14 and the component is still
  // created.
  EXPECT_EQ(page->Find("Bogus")->GetComponent<Text>()->fontSize(), 14);

  auto* scroll = page->Find("Scroll")->GetComponent<ScrollRect>();
  // The template says just "Content": the path starts from the object that holds the component,
  // not from the page.
  ASSERT_EQ(scroll->content(), page->Find("Scroll/Content"));
  // Content has a size of 0 in the template; layout must run before its fitted height can be read
  // or scrolled.
  ui::Refresh(engine.world());
  // Two children of 300 and one gap of 10.
  EXPECT_FLOAT_EQ(scroll->content()->transform().size().y, 610);
  scroll->SetVerticalNormalizedPosition(0);
  // The bottom lies at content height less view height: 610 - 400 = 210.
  EXPECT_NEAR(scroll->content()->transform().anchoredPosition().y, 210, 0.01);

  auto* mail = page->Find("Mail")->GetComponent<InputField>();
  EXPECT_EQ(mail->contentType, InputField::ContentType::EmailAddress);
  EXPECT_TRUE(page->Find("Mail/Hint")->GetComponent<Text>()->enabled());
  // Text input goes to the focused field, so the field must be activated first.
  mail->ActivateInputField();
  EventSystem::Current().TextInput("me@x.io");
  // Read from the child Text, which proves that "textComponent" was linked, not merely that the
  // field stored the value.
  EXPECT_EQ(ProbeHooks().readText(*page->Find("Mail/Text")), "me@x.io");
  EXPECT_FALSE(page->Find("Mail/Hint")->GetComponent<Text>()->enabled());

  auto* wallet = page->Find("Wallet")->GetComponent<Toggle>();
  auto* bank = page->Find("Bank")->GetComponent<Toggle>();
  EXPECT_FLOAT_EQ(page->Find("Wallet")->GetComponent<Image>()->fillAmount(), 0.5f);
  // The template gives the method as the number 0, which maps to Horizontal.
  EXPECT_EQ(page->Find("Wallet")->GetComponent<Image>()->fillMethod(), Image::FillMethod::Horizontal);
  std::string error;
  // Both toggles name ".." as their group, which is the page root with its ToggleGroup, so turning
  // Bank on has to turn Wallet off.
  ASSERT_TRUE(ProbeHooks().tapObject(*page->Find("Bank"), error)) << error;
  EXPECT_TRUE(bank->isOn());
  EXPECT_FALSE(wallet->isOn());
  // The mark is hidden by a tint alpha of 0, so look at the tint and not at whether the image is
  // enabled.
  EXPECT_EQ(wallet->graphic()->tint().a, 0.f);  // the check mark hides
}

}  // namespace
}  // namespace engine::testing
