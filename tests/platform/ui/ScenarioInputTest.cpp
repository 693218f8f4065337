/*
 * Runs short scenario scripts against a live UI page and checks both what the widgets receive and
 * what the runner reports. A script goes through Run, which returns 0 when it succeeds and 1 when
 * a command fails, with the message left in err. Effects are then read from listeners, the field
 * text or the scroll position. The engine and the two streams belong to the fixture, so state and
 * messages carry over from one Run to the next within a test.
 */
#include <sstream>

#include "UiFixture.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/runtime/ScenarioRefusals.h"

namespace engine::testing {
namespace {

class ScenarioInputTest : public UiTest {
 protected:
  // Builds a fresh runner for the script, but on the same engine, so focus, text and scroll
  // positions left by an earlier call are still there.
  int Run(const std::string& script) {
    std::istringstream in(script);
    ScenarioRunner runner(engine, nullptr, out, err);
    return runner.Run(in);
  }
  std::ostringstream out, err;
};

TEST_F(ScenarioInputTest, TypeFocusesEntersEachCharacterAndEndsTheEdit) {
  GameObject* page = MakeCanvas("Page");
  InputField* field = MakeField(page);
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
  ASSERT_EQ(Run("type Field añ b\nexpect-text Field añ b\n"), 0) << err.str();
  // One change per character, not per byte: "ñ" takes two bytes in UTF-8 yet adds a single entry,
  // and the space counts as a character too.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "añ", "añ ", "añ b"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"añ b"}));
  EXPECT_EQ(EventSystem::Current().selected(), nullptr);

  // An empty text only focuses and ends the edit; a plain image takes no focus.
  ASSERT_EQ(Run("type Field \"\"\n"), 0) << err.str();
  EXPECT_EQ(ends.size(), 2u);
  MakeImage(page, "Plain", {0, 300}, {100, 100});
  EXPECT_EQ(Run("type Plain x\n"), 1);
  EXPECT_NE(err.str().find("took no keyboard focus"), std::string::npos) << err.str();

  // A text checked against a pattern matches as a whole.
  struct Case {
    const char* script;
    int result;
    const char* error;
  } cases[] = {{"expect-text-like Field añ [a-z]\n", 0, ""},
               {"expect-text-like Field añ\n", 1, "expected text like"},
               {"expect-text-like Field a(\n", 1, "not a regular expression"},
               {"expect-text-like Field\n", 1, "needs a PATH and a PATTERN"}};
  // The field still holds "añ b" from the first script, so "añ [a-z]" matches, while "añ" fits
  // just the beginning and is refused.
  for (const Case& c : cases) {
    // err keeps growing across runs; without this reset a message from an earlier case could
    // satisfy the search below.
    err.str("");
    EXPECT_EQ(Run(c.script), c.result) << c.script;
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
  }
}

TEST_F(ScenarioInputTest, KeyReachesTheFocusedFieldAndTheKeyListeners) {
  InputField* field = MakeField(MakeCanvas("Page"));
  std::vector<int> keys;
  int id = EventSystem::Current().onKey.AddListener([&](int k) { keys.push_back(k); });
  field->ActivateInputField();
  field->OnTextInput("ab");
  EXPECT_EQ(Run("key Backspace\nkey space\nkey q\nkey Enter\n"), 0) << err.str();
  // The listener writes to the local vector, so it goes before that vector does.
  EventSystem::Current().onKey.RemoveListener(id);
  // Letter keys arrive as the upper-case code, so "key q" gives 'Q'.
  EXPECT_EQ(keys, (std::vector<int>{8, 32, 'Q', 13}));
  // Backspace took the "b" from "ab".
  EXPECT_EQ(field->text(), "a");  // Space and Q are keys, not typed characters
  EXPECT_FALSE(field->isFocused());  // Enter ends a single-line edit
}

TEST_F(ScenarioInputTest, DragScrollsAListThroughBeginDragDragAndEndDrag) {
  GameObject* canvas = MakeCanvas("Page");
  GameObject* view = MakeImage(canvas, "Scroll", {0, 0}, {400, 400})->gameObject();
  view->AddComponent<RectMask2D>();
  // Pinned to the top of the view and 1200 high in a view of 400, so it can travel 800 and a drag
  // of 200 stays clear of the edges.
  GameObject* content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->horizontal = false;
  // With inertia the content would glide on after the release and the two drags could not be
  // compared.
  scroll->inertia = false;
  std::vector<PointerEvent> seen;
  // Reference 720 x 1280, the view centred: (360, 640). Upwards by 200 reference pixels over 4 frames, by a
  // point list and by a PATH with an offset.
  EXPECT_EQ(Run("drag 360 640 360 540 360 440 frames 4\n"), 0) << err.str();
  // Four frames over 200 pixels make steps of 50; the first is spent on starting the drag, leaving
  // 150.
  float byPoints = content->transform().anchoredPosition().y;
  EXPECT_NEAR(byPoints, 150, 1);  // the drag begins with the first step, past the threshold
  // Back to the top, so that the second drag starts from the same place as the first.
  scroll->SetVerticalNormalizedPosition(1);
  // Starts at the centre of the view, (360, 640), and a negative y offset moves up, so it repeats
  // the path of the point list.
  EXPECT_EQ(Run("drag Scroll 0 -200 frames 4\n"), 0) << err.str();
  EXPECT_NEAR(content->transform().anchoredPosition().y, byPoints, 0.5f);
  EXPECT_FALSE(EventSystem::Current().IsPointerDown(0));

  // The events a drag handler gets, in order.
  auto* pad = MakeImage(canvas, "Pad", {0, 500}, {200, 100})->gameObject();
  auto* events = pad->AddComponent<EventTrigger>();
  for (PointerEvent k : {PointerEvent::Down, PointerEvent::BeginDrag, PointerEvent::Drag, PointerEvent::EndDrag,
                         PointerEvent::Up, PointerEvent::Click})
    events->Add(k, [&seen, k](PointerEventData&) {
      // Drag can fire on several frames; a repeat of the last event is dropped so that the order
      // can be compared without counting frames.
      if (seen.empty() || seen.back() != k) seen.push_back(k);
    });
  EXPECT_EQ(Run("drag Pad 60 0 frames 3\n"), 0) << err.str();
  // Up comes before EndDrag, and Click, though listened for, does not come after a drag.
  EXPECT_EQ(seen, (std::vector<PointerEvent>{PointerEvent::Down, PointerEvent::BeginDrag, PointerEvent::Drag,
                                             PointerEvent::Up, PointerEvent::EndDrag}));
}

TEST_F(ScenarioInputTest, BadInputCommandsAreClearErrors) {
  // The field has to exist, so that "type Field" and "drag Field 5" fail on their missing
  // arguments and not on the path.
  MakeField(MakeCanvas("Page"));
  ExpectRefused([this](const std::string& script) { return Run(script); }, err,
                {{"type Field", "type needs a PATH and a TEXT"}, {"type Nope x", "no object at this path"},
                 {"drag", "drag needs PATH|X Y"}, {"drag 10 10", "drag needs PATH|X Y"},
                 {"drag 10 10 20", "drag needs PATH|X Y"}, {"drag 10 10 -5 20", "drag needs PATH|X Y"},
                 {"drag 10 10 20 20 frames 0", "frames N needs a whole number from 1 to 3600"},
                 {"drag 10 10 20 20 frames x", "frames N needs a whole number"},
                 {"drag Field 5", "drag needs PATH|X Y"}, {"drag Field a b", "offsets after a PATH"},
                 {"drag Nope 1 1", "no object at this path"}, {"key", "key needs one NAME"},
                 {"key Space Space", "key needs one NAME"}, {"key F13", "unknown key \"F13\""}});
}

}  // namespace
}  // namespace engine::testing
