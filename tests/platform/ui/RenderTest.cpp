#include "UiFixture.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/Painter.h"
#include "platform/render/SdlDisplay.h"
#include "platform/scene/Template.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "tests/TestPaths.h"

namespace engine::testing {
namespace {

// Draws the world with SDL's software renderer on a surface and reads pixels back (y down, like the PNG).
class PixelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    painter = std::make_unique<Painter>(renderer);
  }
  void TearDown() override {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    UiTest::TearDown();
  }
  void Draw() {
    painter->DrawFrame(engine.world(), 720, 1280);
    SDL_RenderFlush(renderer);
  }
  // Pixel at a reference point (x right, y down from the top-left).
  SDL_Color Pixel(int x, int y) {
    Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
    SDL_Color c;
    SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  bool IsRed(int x, int y) {
    SDL_Color c = Pixel(x, y);
    return c.r > 200 && c.g < 60 && c.b < 60;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
};

TEST_F(PixelTest, FillAmountCoversThatShareOfTheImage) {
  GameObject* canvas = MakeCanvas("Page");
  Image* bar = MakeImage(canvas, "Bar", {0, 0}, {400, 100});  // x 160..560, y 590..690 from the top
  bar->SetColor({1, 0, 0, 1});
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  Draw();
  EXPECT_TRUE(IsRed(170, 640));
  EXPECT_TRUE(IsRed(250, 640));
  EXPECT_FALSE(IsRed(270, 640));
  EXPECT_FALSE(IsRed(550, 640));

  bar->SetFillOrigin(1);  // from the right
  Draw();
  EXPECT_FALSE(IsRed(170, 640));
  EXPECT_TRUE(IsRed(550, 640));

  // radial, clockwise from the top: a quarter covers the top-right quadrant
  bar->gameObject()->transform().SetSizeDelta({400, 400});  // x 160..560, y 440..840
  bar->SetFillMethod(Image::FillMethod::Radial360);
  bar->SetFillOrigin(2);
  Draw();
  EXPECT_TRUE(IsRed(500, 500));
  EXPECT_FALSE(IsRed(220, 500));
  EXPECT_FALSE(IsRed(500, 780));
  bar->SetFillAmount(0.75f);
  Draw();
  EXPECT_TRUE(IsRed(500, 780));
  EXPECT_TRUE(IsRed(220, 780));
  EXPECT_FALSE(IsRed(220, 500));

  EXPECT_EQ((bar->SetFillAmount(1.7f), bar->fillAmount()), 1.f);
  EXPECT_EQ((bar->SetFillAmount(-1), bar->fillAmount()), 0.f);
  Draw();
  EXPECT_FALSE(IsRed(500, 500));
}

TEST_F(PixelTest, CanvasesDrawInSortingOrderWithGroupAlphaAndMasks) {
  GameObject* top = MakeCanvas("Top", 10);
  GameObject* bottom = MakeCanvas("Bottom", 0);  // created later, sorted under
  MakeImage(top, "Red", {0, 0}, {100, 100})->SetColor({1, 0, 0, 1});
  MakeImage(bottom, "Blue", {0, 0}, {300, 300})->SetColor({0, 0, 1, 1});
  GameObject* clip = MakeRect(bottom, "Clip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {100, 100});
  clip->AddComponent<RectMask2D>();
  MakeImage(clip, "Wide", {0, 0}, {600, 50})->SetColor({0, 1, 0, 1});
  Draw();
  EXPECT_TRUE(IsRed(360, 640));
  EXPECT_EQ(Pixel(360 + 120, 640).b, 255);
  EXPECT_GT(Pixel(360, 340).g, 200);    // inside the mask
  EXPECT_LT(Pixel(360 + 100, 340).g, 10);  // cut by the mask

  top->AddComponent<CanvasGroup>()->SetAlpha(0);
  Draw();
  EXPECT_EQ(Pixel(360, 640).b, 255);
}

// Triangles reaching far outside the target are cut to it first (the software rasteriser crashed on a large
// rotated picture); the cut keeps what shows.
TEST_F(PixelTest, LargeRotatedPictureIsCutToTheTargetAndStillCoversIt) {
  GameObject* canvas = MakeCanvas("Page");
  Image* picture = MakeImage(canvas, "Rays", {0, 0}, {1800, 1800});
  picture->SetSprite(Sprites::Load("ui/common/panel"));
  picture->SetColor({1, 0, 0, 1});
  for (int angle = 0; angle < 360; angle += 5) {
    picture->gameObject()->transform().SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
    Draw();
  }
  picture->gameObject()->transform().SetLocalEulerAngles({0, 0, 45});
  Draw();
  EXPECT_TRUE(IsRed(360, 640));
  EXPECT_TRUE(IsRed(5, 5));
  EXPECT_TRUE(IsRed(714, 1274));
}

TEST_F(PixelTest, TextRendersLatinThaiAndCyrillic) {
  if (!Fonts::Available()) GTEST_SKIP() << "no fonts installed";
  GameObject* canvas = MakeCanvas("Page");
  MakeImage(canvas, "Back", {0, 0}, {720, 1280})->SetColor(Color::White());
  const char* lines[] = {"Hello", "สวัสดี", "Привет"};
  for (int i = 0; i < 3; ++i) {
    Text* t = MakeRect(canvas, "L" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200.f - i * 200}, {600, 100})->AddComponent<Text>();
    t->SetText(lines[i]);
    t->SetFontSize(60);
    t->SetColor(Color::Black());
    t->SetAlignment(TextAnchor::MiddleCenter);
  }
  Draw();
  for (int i = 0; i < 3; ++i) {
    int dark = 0;
    int top = 640 - 200 + i * 200 - 50;
    for (int y = top; y < top + 100; y += 2)
      for (int x = 60; x < 660; x += 2) dark += Pixel(x, y).r < 100;
    EXPECT_GT(dark, 100) << lines[i];
  }
}

TEST_F(UiTest, RichTextAndWrapping) {
  TextSettings s;
  s.fontSize = 20;
  s.color = Color::White();
  auto spans = ParseRichText("a<b>b<color=#ff0000>c</color></b><size=30>d</size><x>", s);
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_FALSE(spans[0].bold);
  EXPECT_TRUE(spans[1].bold);
  EXPECT_EQ(spans[2].color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(spans[2].bold);
  EXPECT_EQ(spans[3].size, 30);
  EXPECT_EQ(spans[4].text, "<x>");  // unknown tags stay text
  EXPECT_EQ(spans[4].size, 20);
  EXPECT_EQ(StripRichText("<color=#00ff00>+500</color> coins"), "+500 coins");
  // Escaped text shows as written, tags, a stray noparse and all; a bare <noparse> runs to the end.
  for (const std::string raw : {"<b>x</b>", "a</noparse><color=red>b", "<noparse>", "<<>>", "\"q\" é"}) {
    auto escaped = ParseRichText("<i>" + EscapeRichText(raw) + "</i>", s);
    std::string shown;
    for (auto& span : escaped) {
      EXPECT_TRUE(span.italic) << raw;
      EXPECT_FALSE(span.bold) << raw;
      shown += span.text;
    }
    EXPECT_EQ(shown, raw);
  }
  EXPECT_EQ(StripRichText("a<noparse><b>c"), "a<b>c");

  s.maxWidth = -1;
  TextLayout one = Fonts::Layout("one two three four five six", s);
  EXPECT_EQ(one.lines.size(), 1u);
  s.maxWidth = one.width / 2;
  TextLayout wrapped = Fonts::Layout("one two three four five six", s);
  EXPECT_GE(wrapped.lines.size(), 2u);
  for (auto& l : wrapped.lines) EXPECT_LE(l.width, s.maxWidth + 0.01f);
  // Thai has no blanks between words but still wraps
  TextLayout thai = Fonts::Layout("รับรางวัลประจำวันของคุณรับรางวัลประจำวันของคุณ", s);
  EXPECT_GE(thai.lines.size(), 2u);
}

// A title of 100,000 characters from a server is laid out (and so drawn) cut where no page needs more, at 8 KiB,
// inside no character, and marked with "…"; a text at that length is laid out whole.
TEST_F(UiTest, TextPastItsBoundIsShownCutAtACharacter) {
  constexpr size_t kBound = 8192;
  const std::string ellipsis = "\u2026";
  auto shown = [](const TextLayout& layout) {
    std::string all;
    for (const auto& line : layout.lines)
      for (const auto& run : line.runs) all += run.utf8;
    return all;
  };
  TextSettings s;
  s.fontSize = 20;
  s.maxWidth = 300;
  for (const std::string& repeated : {std::string("x"), std::string("\u0e01"), std::string("\U0001F600")}) {
    std::string longText;
    while (longText.size() < 100000) longText += repeated;
    std::string drawn = shown(Fonts::Layout(longText, s));
    ASSERT_GE(drawn.size(), ellipsis.size()) << repeated;
    std::string body = drawn.substr(0, drawn.size() - ellipsis.size());
    EXPECT_EQ(drawn.substr(body.size()), ellipsis) << repeated;
    EXPECT_LE(body.size(), kBound) << repeated;
    EXPECT_GT(body.size(), kBound - 2 * repeated.size()) << repeated;
    EXPECT_EQ(body.size() % repeated.size(), 0u) << "cut inside a character: " << repeated;
  }
  GameObject* canvas = MakeCanvas("Page");
  Text* t = MakeRect(canvas, "T", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40})->AddComponent<Text>();
  t->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
  t->SetVerticalOverflow(Text::VerticalWrap::Overflow);
  const std::string atTheBound(kBound, 'y');
  t->SetText(atTheBound);
  EXPECT_EQ(shown(t->GetLayout()), atTheBound);
  t->SetText(atTheBound + "y");
  EXPECT_EQ(shown(t->GetLayout()), atTheBound + ellipsis);
}

TEST_F(UiTest, BestFitShrinksTextIntoItsRect) {
  GameObject* canvas = MakeCanvas("Page");
  Text* t = MakeRect(canvas, "T", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40})->AddComponent<Text>();
  t->SetText("A rather long line of text");
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextRange(8, 60);
  t->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
  const TextLayout& l = t->GetLayout();
  EXPECT_LT(l.fontSize, 60);
  EXPECT_GE(l.fontSize, 8);
  EXPECT_LE(l.width, 200.01f);
}

// Best fit in a wrapping box: a word too wide for the line takes a smaller size rather than a break between its
// letters; words go to a second line where the box has the height; a word that fits at no size in range breaks
// and says so.
TEST_F(UiTest, BestFitKeepsWordsWhole) {
  GameObject* canvas = MakeCanvas("Page");
  struct Case {
    const char* text;
    Vec2 box;
    int minSize, maxSize;
    size_t lines;  // 0: any
    bool broken;
  } cases[] = {
      {"Получить:", {80, 64}, 10, 26, 1, false},          // one word: smaller, not "Получи" / "ть:"
      {"Подарочная карта", {150, 70}, 10, 30, 2, false},  // two words, two lines
      {"Объявление", {110, 40}, 10, 28, 1, false},
      {"Caça-níquel", {60, 60}, 10, 30, 0, false},        // may end a line at its hyphen
      {"รับรางวัลประจำวัน", {90, 90}, 10, 30, 0, false},
      {"Получить", {30, 40}, 10, 26, 0, true},            // too long even at the smallest size
  };
  for (const Case& c : cases) {
    Text* t = MakeRect(canvas, "T", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.box)->AddComponent<Text>();
    t->SetText(c.text);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextRange(c.minSize, c.maxSize);
    const TextLayout& l = t->GetLayout();
    EXPECT_EQ(l.brokeWord, c.broken) << c.text;
    if (c.lines) {
      EXPECT_EQ(l.lines.size(), c.lines) << c.text;
    }
    if (c.broken) {
      EXPECT_EQ(l.fontSize, c.minSize) << c.text;
      continue;
    }
    EXPECT_LE(l.width, c.box.x + 0.01f) << c.text;
    EXPECT_LE(l.height, c.box.y + 0.01f) << c.text;
    // the largest whole-word size: one size up breaks a word or leaves the box
    if (l.fontSize < c.maxSize) {
      TextSettings s;
      s.fontSize = l.fontSize + 1;
      s.maxWidth = c.box.x;
      TextLayout up = Fonts::Layout(c.text, s);
      EXPECT_TRUE(up.brokeWord || up.height > c.box.y || up.width > c.box.x) << c.text;
    }
  }
}

TEST_F(UiTest, HeadlessScreenshotOfDemoTemplateIsNotBlank) {
  GameObject* page = Template::Instantiate("ui/Demo");
  ASSERT_NE(page, nullptr);
  auto display = CreateSdlDisplay();
  ASSERT_TRUE(display->Open({720, 1280, "test", true}));
  display->PumpEvents(engine);
  display->Present(engine);
  std::string path = BinaryPath("/ui_demo_headless.png");
  std::filesystem::remove(path);
  std::string error;
  ASSERT_TRUE(display->Screenshot(engine, path, error)) << error;
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<Uint32> colours;
  for (int y = 0; y < rgba->h; y += 8)
    for (int x = 0; x < rgba->w; x += 8) colours.insert(static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
  EXPECT_GT(colours.size(), 20u);
  EXPECT_EQ(rgba->w, 720);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

std::string LineText(const TextLine& line) {
  std::string s;
  for (auto& r : line.runs) s += r.utf8;
  return s;
}

TEST(TextWrapTest, ThaiBreaksBetweenWordsAndKeepsEveryCharacter) {
  TextSettings s;
  s.fontSize = 30;
  const std::string words[] = {"รับ", "รางวัล", "ประจำ", "วัน", "ของ", "คุณ"};
  std::string all;
  for (auto& w : words) all += w;
  s.maxWidth = Fonts::Layout(all, TextSettings{}).width * 30 / 14 / 2.5f;
  TextLayout l = Fonts::Layout(all, s);
  ASSERT_GE(l.lines.size(), 2u);
  std::string joined;
  for (auto& line : l.lines) {
    std::string text = LineText(line);
    joined += text;
    // each line ends on a word boundary
    std::string prefix;
    bool boundary = false;
    for (auto& w : words) boundary |= (prefix += w) == joined;
    EXPECT_TRUE(boundary) << text;
  }
  EXPECT_EQ(joined, all);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {

// Closing the window quits; the stop that follows tells every component what a phone's system would before the
// app ends (focus loss, then pause) and runs the Suspend hooks after each.
TEST_F(UiTest, WindowCloseQuitsAndTheStopDeliversFocusLossThenPause) {
  struct Spy : Component {
    std::vector<std::string> got;
    void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "focus lost"); }
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
  };
  auto* spy = GameObject::Create("Spy")->AddComponent<Spy>();
  engine.StepFrames(1);  // started
  int suspends = 0;
  engine.AddHook(Engine::Phase::Suspend, [&] { spy->got.push_back("suspend " + std::to_string(++suspends)); });
  auto display = CreateSdlDisplay();
  ASSERT_TRUE(display->Open({450, 800, "test", false}));
  SDL_Event close{};
  close.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  display->PumpEvents(engine);
  EXPECT_TRUE(engine.quitRequested());
  engine.Stop();
  EXPECT_EQ(spy->got, (std::vector<std::string>{"focus lost", "suspend 1", "pause", "suspend 2"}));
}

}  // namespace engine::testing
