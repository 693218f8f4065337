/*
 * Drives toggles, input fields, dropdowns and buttons as a user would and checks their state,
 * their events and what they show. Taps go through ProbeHooks().tapObject, while typing, keys and
 * raw pointer presses go to EventSystem::Current(). Each test builds its own canvas with the
 * helpers of the UiTest fixture and counts or records event calls through listeners that capture
 * local variables.
 */
#include "UiFixture.h"

#include "platform/scene/Probes.h"

namespace engine::testing {
namespace {

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  GameObject* canvas = MakeCanvas("Page");
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes(3);
  for (int i = 0; i < 3; ++i) {
    // Centres at -150, 0 and 150 with a width of 100 leave gaps, so a tap hits one toggle only.
    Image* img = MakeImage(canvas, "T" + std::to_string(i), {i * 150.f - 150, 0}, {100, 100});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    t->SetGroup(group);
    t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  std::string error;
  ASSERT_TRUE(ProbeHooks().tapObject(*toggles[2]->gameObject(), error)) << error;
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  // Toggle 0 changed twice, on by SetIsOn and off when the group gave way to toggle 2; toggle 1
  // never changed; toggle 2 changed once.
  EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
  // tapping the one that is on leaves it on
  ProbeHooks().tapObject(*toggles[2]->gameObject(), error);
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
  // With this set, tapping the toggle that is on turns it off and the group may be left with none.
  group->allowSwitchOff = true;
  ProbeHooks().tapObject(*toggles[2]->gameObject(), error);
  EXPECT_FALSE(group->AnyTogglesOn());
}

// One row: what is typed into a field of the given content type and what must remain of it.
struct FieldCase {
  InputField::ContentType type;
  const char* typed;
  const char* expected;
};

class InputFieldTest : public UiTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(InputFieldTest, ContentTypeFiltersTypedText) {
  InputField* field = MakeField(MakeCanvas("Page"));
  GameObject* box = field->gameObject();
  field->contentType = GetParam().type;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  std::string error;
  // The field has to gain focus by the tap first, since typed text goes to the focused field.
  ASSERT_TRUE(ProbeHooks().tapObject(*box, error)) << error;
  EXPECT_TRUE(field->isFocused());
  EventSystem::Current().TextInput(GetParam().typed);
  EXPECT_EQ(field->text(), GetParam().expected);
  // Key 13 is carriage return: it ends the edit, drops the focus and hands the filtered text to
  // onEndEdit.
  EventSystem::Current().Key(13);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, GetParam().expected);
}

// The email field drops the space, the second @ and the line break. The integer field keeps a
// minus only in front, so "-12a3-" gives "-123". The phone field keeps spaces, brackets and dashes
// but stops at the later plus and the letter. The standard field lets non-Latin text through
// unchanged.
INSTANTIATE_TEST_SUITE_P(CashOutFields, InputFieldTest,
                         ::testing::Values(FieldCase{InputField::ContentType::EmailAddress, "a b@c@d.com\n", "ab@cd.com"},
                                           FieldCase{InputField::ContentType::IntegerNumber, "-12a3-", "-123"},
                                           FieldCase{InputField::ContentType::Pin, "12 34", "1234"},
                                           FieldCase{InputField::ContentType::Phone, "+63 (912) 555-01+x", "+63 (912) 555-01"},
                                           FieldCase{InputField::ContentType::Standard, "Привет, ทดสอบ", "Привет, ทดสอบ"}));

TEST_F(UiTest, InputFieldLimitBackspaceAndPassword) {
  InputField* field = MakeField(MakeCanvas("Page"));
  Text* label = field->textComponent();
  field->characterLimit = 4;
  field->contentType = InputField::ContentType::Password;
  int changes = 0;
  field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
  field->ActivateInputField();
  // The limit counts characters, not bytes: the fourth one kept takes two bytes in UTF-8. The rest
  // of the text is dropped.
  EventSystem::Current().TextInput("abcдеf");
  EXPECT_EQ(field->text(), "abcд");
  // The label shows one star per character while text() still returns the real text.
  EXPECT_EQ(label->text(), "****");
  // Key 8 is backspace; it must remove the whole two-byte character.
  EventSystem::Current().Key(8);
  EXPECT_EQ(field->text(), "abc");
  // The typed string counts as one change however many characters it holds, and the backspace as
  // the second.
  EXPECT_EQ(changes, 2);
  // typing goes nowhere once focus is gone
  field->DeactivateInputField();
  EventSystem::Current().TextInput("z");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(UiTest, DropdownOpensListAndPicksByTap) {
  GameObject* canvas = MakeCanvas("Page");
  Image* box = MakeImage(canvas, "Country", {0, 200}, {300, 60});
  Text* caption = MakeRect(box->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>();
  // The caption covers the whole box, so it is taken out of raycasts to leave the tap to the
  // dropdown.
  caption->SetRaycastTarget(false);
  auto* dd = box->gameObject()->AddComponent<Dropdown>();
  dd->SetCaptionText(caption);
  dd->AddOptions({"PH", "TH", "VN"});
  EXPECT_EQ(caption->text(), "PH");
  int changed = -1;
  dd->onValueChanged.AddListener([&](int v) { changed = v; });

  std::string error;
  ASSERT_TRUE(ProbeHooks().tapObject(*box->gameObject(), error)) << error;
  ASSERT_TRUE(dd->IsExpanded());
  // List entries are named by index and option text, so this path also checks that VN is the third
  // option.
  GameObject* item = box->gameObject()->Find("Dropdown List/Item 2: VN");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(ProbeHooks().tapObject(*item, error)) << error;
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(caption->text(), "VN");

  // a tap outside the open list closes it without a change
  ProbeHooks().tapObject(*box->gameObject(), error);
  ASSERT_TRUE(dd->IsExpanded());
  EventSystem::Current().Tap({20, 20});
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->value(), 2);
  dd->SetValueWithoutNotify(7);
  EXPECT_EQ(dd->value(), 2);  // clamped to the options
  engine.StepFrames(1);
}

TEST_F(UiTest, ButtonTransitionsAndClickEventCanBeTakenAndRestored) {
  GameObject* canvas = MakeCanvas("Page");
  Image* img = MakeImage(canvas, "Ok", {0, 0}, {200, 100});
  auto* b = img->gameObject()->AddComponent<Button>();
  engine.StepFrames(1);  // Awake resolved the target graphic
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  EventSystem& es = EventSystem::Current();
  Vec2 c = ScreenRectOf(*img->gameObject()).Center();
  // Press and release are sent separately so that the pressed look can be checked in between.
  es.PointerDown(0, c);
  EXPECT_EQ(img->tint(), b->colors.pressed);
  EXPECT_EQ(img->color(), Color::White());  // the tint never touches the colour others tween
  es.PointerUp(0, c);
  EXPECT_EQ(img->tint(), b->colors.normal);

  // This is a copy: clearing the button's own event leaves the saved listeners intact, and
  // assigning it back makes the next press count again.
  UiEvent<> saved = b->onClick;
  b->onClick.RemoveAllListeners();
  b->Press();
  EXPECT_EQ(clicks, 1);  // clicked once by the pointer, the press above went nowhere
  b->onClick = saved;
  b->Press();
  EXPECT_EQ(clicks, 2);

  b->transition = Selectable::Transition::Scale;
  // In this mode the press shows as a change of local scale, which must return to 1 on release.
  b->pressedScale = 0.8f;
  es.PointerDown(0, c);
  EXPECT_FLOAT_EQ(img->transform().localScale().x, 0.8f);
  es.PointerUp(0, c);
  EXPECT_FLOAT_EQ(img->transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace engine::testing
