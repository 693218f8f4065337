/*
 * Turns text into measured lines ready to draw. Layout leads the way: rich text is parsed into
 * styled spans, spans are decoded into code points, each gets a face and an advance, and the
 * glyphs are then broken into lines of runs that share one look. The font helpers share one
 * FontState, set up by the first Init() call, which caches open fonts and measurements. Release()
 * closes the fonts and fontconfig but keeps the faces and measurements, and both open again on
 * demand.
 */
#include "platform/ui/Font.h"

#include <cstdlib>

#include <map>
#include <unordered_map>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include "platform/log/Log.h"

namespace engine {

// Malformed input never stops the decoding; it yields U+FFFD. For the bytes C3 A9, n is 2 and the
// mask 0x7F >> 2 leaves 3 from the lead byte; 3 << 6 | 0x29 gives U+00E9.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so a good character behind it survives:
    // C3 41 gives U+FFFD and then 'A'.
    i += ok ? n : 1;
  }
  return out;
}

// The reverse of DecodeUtf8 for one code point. U+20AC falls in the three-byte range and becomes
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// ---- rich text ----------------------------------------------------------------------------------------------

namespace {

// Names match exactly and in lower case. On failure c is left as it was.
bool NamedColor(const std::string& name, Color& c) {
  static const std::map<std::string, Color> names = {
      {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},   {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}}, {"lime", {0, 1, 0, 1}}};
  auto it = names.find(name);
  if (it == names.end()) return false;
  c = it->second;
  return true;
}

bool ParseColor(std::string v, Color& c) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    std::string h = v.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    // Checked up front because std::stoi throws when it finds no digits and stops quietly at a bad
    // second one.
    for (char ch : h)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    // Each pair of digits is scaled to 0..1: "#FF8000" gives 1, 0.502, 0, and alpha 1 as no fourth
    // pair is present.
    auto byte = [&](size_t i) { return std::stoi(h.substr(i, 2), nullptr, 16) / 255.f; };
    c = {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.f};
    return true;
  }
  return NamedColor(v, c);
}

}  // namespace

// With rich text on, "a<b>b<size=20>c</size></b>" gives three spans: "a" in the base style, "b"
// bold, "c" bold at size 20. Unknown tags, bad values and closing tags with nothing open stay in
// the text as written. Empty text gives no span at all with rich text on, but one empty span with
// it off, so callers must cope with an empty result.
std::vector<TextSpan> ParseRichText(const std::string& text, const TextSettings& s) {
  TextSpan base{"", s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic,
                s.style == FontStyle::Italic || s.style == FontStyle::BoldAndItalic, s.color, s.fontSize};
  std::vector<TextSpan> out;
  if (!s.richText) {
    base.text = text;
    out.push_back(base);
    return out;
  }
  // One stack per property, so a closing tag brings back the enclosing value. For bold and italic
  // only the depth matters; the pushed number is not read.
  std::vector<int> bold, italic, size;
  std::vector<Color> color;
  TextSpan cur = base;
  auto flush = [&] {
    if (!cur.text.empty()) out.push_back(cur);
    cur.text.clear();
  };
  auto restyle = [&] {
    cur.bold = bold.empty() ? base.bold : true;
    cur.italic = italic.empty() ? base.italic : true;
    cur.color = color.empty() ? base.color : color.back();
    cur.size = size.empty() ? base.size : size.back();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        if (tag == "noparse") {
          // Everything up to </noparse> (or the end) is text as written.
          const size_t end = text.find("</noparse>", close + 1);
          // Added to the current span without a flush, since the style does not change. The 10
          // below is the length of "</noparse>".
          cur.text += text.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1);
          i = end == std::string::npos ? text.size() : end + 10;
          continue;
        }
        bool handled = true;
        Color c;
        if (tag == "b") bold.push_back(1);
        else if (tag == "/b" && !bold.empty()) bold.pop_back();
        else if (tag == "i") italic.push_back(1);
        else if (tag == "/i" && !italic.empty()) italic.pop_back();
        else if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) color.push_back(c);
        else if (tag == "/color" && !color.empty()) color.pop_back();
        else if (tag.rfind("size=", 0) == 0 && std::atoi(tag.c_str() + 5) > 0) size.push_back(std::atoi(tag.c_str() + 5));
        else if (tag == "/size" && !size.empty()) size.pop_back();
        else handled = false;
        if (handled) {
          // The flush must come before the restyle: the text gathered so far belongs to the old
          // style.
          flush();
          restyle();
          i = close + 1;
          continue;
        }
      }
    }
    // Copying byte by byte is sound for UTF-8, as '<' and '>' never occur inside a multi-byte
    // character.
    cur.text += text[i++];
  }
  flush();
  return out;
}

// Wraps each '<' so that text from outside cannot act as a tag. "a<b>" becomes
// "a<noparse><</noparse>b>", which ParseRichText turns back into "a<b>" when rich text is on.
std::string EscapeRichText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<')
      out += "<noparse><</noparse>";
    else
      out += c;
  }
  return out;
}

// Goes through the same parser as Layout, so what is not recognised as a tag stays in the result.
std::string StripRichText(const std::string& text) {
  TextSettings s;
  std::string out;
  for (auto& span : ParseRichText(text, s)) out += span.text;
  return out;
}

// ---- fonts --------------------------------------------------------------------------------------------------

namespace {

struct Face {
  std::string family;
  std::string regular, bold, italic, boldItalic;  // files; empty = synthesise from regular
};

struct FontState {
  bool initialised = false;
  bool fontconfig = false;  // started (it is stopped at rest and started again for the next family asked for)
  bool available = false;
  std::vector<Face> faces;  // 0: default sans; then the fallbacks; then families asked for by name
  // Faces below this index are tried for characters the chosen face lacks; families added later by
  // name are not.
  int fallbackEnd = 0;
  std::map<std::string, int> byName;
  // The style number is 1 for bold plus 2 for italic. A null font records a failed opening.
  std::map<std::tuple<int, int, int>, TTF_Font*> open;
  std::unordered_map<std::uint64_t, float> advance;  // (face, size, style, codepoint)
  std::map<std::tuple<int, int, int>, std::pair<float, float>> lines;  // (face, size, style): line skip, ascent
  std::unordered_map<std::uint64_t, bool> provides;  // (face, codepoint)
};

FontState& State() {
  static FontState s;
  return s;
}

// Fontconfig answers with the nearest font it has, so a file comes back even for a family that is
// not installed. Also restarts fontconfig after Release(). The strings it hands out belong to the
// pattern and must be copied before the pattern is destroyed.
std::string Match(const std::string& pattern, std::string* familyOut = nullptr) {
  FontState& s = State();
  if (!s.fontconfig && !(s.fontconfig = FcInit())) return {};
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return {};
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  std::string file;
  if (m) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<char*>(f);
    FcChar8* fam = nullptr;
    if (familyOut && FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch) *familyOut = reinterpret_cast<char*>(fam);
    FcPatternDestroy(m);
  }
  FcPatternDestroy(pat);
  return file;
}

Face MakeFace(const std::string& family) {
  Face f;
  f.regular = Match(family, &f.family);
  std::string fam;
  auto styled = [&](const char* style) {
    std::string file = Match(family + ":" + style, &fam);
    // A family without this style may be answered with its regular file. That is stored as empty,
    // which tells Open() to synthesise the style.
    return file != f.regular ? file : std::string();
  };
  f.bold = styled("bold");
  f.italic = styled("italic");
  f.boldItalic = styled("bold:italic");
  return f;
}

FontState& Init() {
  FontState& s = State();
  if (s.initialised) return s;
  // Set before the work, so a failed start is not tried again; available then stays false and text
  // is measured by estimates.
  s.initialised = true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log::Error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
    return s;
  }
  // The open fonts, fontconfig and the font library close at exit, so that a leak report at exit means a leak.
  std::atexit([] {
    Fonts::Release();
    if (TTF_WasInit()) TTF_Quit();
  });
  if (!(s.fontconfig = FcInit())) {
    log::Error("fonts: fontconfig failed to start");
    return s;
  }
  // The order matters: the first face found is the default, and FaceFor() tries the others in this
  // order.
  for (const char* family : {"Noto Sans", "Noto Sans Thai", "WenQuanYi Micro Hei", "sans-serif"}) {
    Face f = MakeFace(family);
    if (!f.regular.empty()) s.faces.push_back(f);
  }
  s.fallbackEnd = static_cast<int>(s.faces.size());
  s.available = !s.faces.empty();
  if (!s.available) log::Warning("fonts: no font files found; text is measured with estimates and not drawn");
  return s;
}

// Gives an index rather than a Face reference, because adding a family can move the vector's
// elements. A family that resolves to a known regular file shares that face, and the answer is
// cached even when it is the default 0.
int FaceForName(FontState& s, const std::string& name) {
  if (name.empty() || !s.available) return 0;
  if (auto it = s.byName.find(name); it != s.byName.end()) return it->second;
  Face f = MakeFace(name);
  int index = 0;
  for (int i = 0; i < static_cast<int>(s.faces.size()); ++i)
    if (s.faces[i].regular == f.regular) index = i;
  if (index == 0 && !f.regular.empty() && f.regular != s.faces[0].regular) {
    s.faces.push_back(f);
    index = static_cast<int>(s.faces.size()) - 1;
  }
  s.byName[name] = index;
  return index;
}

// The font belongs to the cache and is valid until Release(). A failure is cached as well, so its
// error is logged once rather than for each glyph, and opening is tried again only after Release()
// has emptied the map.
TTF_Font* Open(FontState& s, int face, int size, bool bold, bool italic) {
  if (!s.available || face < 0 || face >= static_cast<int>(s.faces.size())) return nullptr;
  size = std::clamp(size, 1, 512);
  auto key = std::make_tuple(face, size, (bold ? 1 : 0) | (italic ? 2 : 0));
  if (auto it = s.open.find(key); it != s.open.end()) return it->second;
  const Face& f = s.faces[face];
  const std::string& styled = bold && italic ? f.boldItalic : bold ? f.bold : italic ? f.italic : f.regular;
  const std::string& file = styled.empty() ? f.regular : styled;
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (font) {
    TTF_SetFontKerning(font, 0);  // measurement sums glyph advances; drawing must match it
    int style = TTF_STYLE_NORMAL;
    // Styles are synthesised only when the exact file is missing. Bold italic without its own file
    // is made from the regular face with both styles added, even if a bold file exists.
    if (styled.empty() && bold) style |= TTF_STYLE_BOLD;
    if (styled.empty() && italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
  } else {
    log::Error("fonts: cannot open " + file + ": " + TTF_GetError());
  }
  s.open[key] = font;
  return font;
}

bool Provides(FontState& s, int face, char32_t cp) {
  std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | cp;
  if (auto it = s.provides.find(key); it != s.provides.end()) return it->second;
  // Whether a glyph exists does not depend on the size, so one small size serves for the question.
  TTF_Font* f = Open(s, face, 16, false, false);
  bool ok = f && TTF_GlyphIsProvided32(f, cp);
  s.provides[key] = ok;
  return ok;
}

// Keeps to the chosen face where it can, then tries the fallbacks. When none has the character the
// answer is still the primary face, so the index stays usable.
int FaceFor(FontState& s, int primary, char32_t cp) {
  if (!s.available || cp < 0x20) return primary;
  if (Provides(s, primary, cp)) return primary;
  for (int i = 0; i < s.fallbackEnd; ++i)
    if (i != primary && Provides(s, i, cp)) return i;
  return primary;
}

bool IsWide(char32_t cp) { return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xFF00 && cp <= 0xFFEF); }
bool IsThai(char32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }
// These marks sit above or below the letter before them, so the estimates give them no width and
// the fallback rule never breaks a line in front of them for being Thai.
bool IsThaiMark(char32_t cp) { return cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E); }

// Kept by face, size and style rather than by open font: fonts are closed at rest and open again.
float Advance(FontState& s, int face, int size, bool bold, bool italic, char32_t cp) {
  // Packs the key as face in bits 56-63, size in 40-55, style in 32-39 and code point in 0-31. The
  // fields must not overlap, or two glyphs would share a width.
  std::uint64_t key = (static_cast<std::uint64_t>(face & 0xff) << 56) | (static_cast<std::uint64_t>(std::clamp(size, 0, 0xffff)) << 40) |
                      (static_cast<std::uint64_t>((bold ? 1 : 0) | (italic ? 2 : 0)) << 32) | cp;
  if (auto it = s.advance.find(key); it != s.advance.end()) return it->second;
  TTF_Font* font = Open(s, face, size, bold, italic);
  // Without a font the width is an estimate: at size 20 a wide character takes 20, a Thai mark 0
  // and others 11. It returns before the cache is written, so estimates are not kept.
  if (!font) return IsWide(cp) ? size : IsThaiMark(cp) ? 0 : size * 0.55f;
  int minx, maxx, miny, maxy, adv = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
  s.advance[key] = static_cast<float>(adv);
  return static_cast<float>(adv);
}

// One per decoded code point; span is an index into Layout's span list.
struct Glyph {
  char32_t cp;
  int span;
  int face;
  float advance;
};

// Where a line may break before each glyph, by the Unicode line-breaking rules (with ICU's dictionary for
// Thai, which has no blanks between words). Falls back to: after a blank, before CJK and Thai letters.
std::vector<bool> BreakOpportunities(const std::vector<Glyph>& glyphs) {
  // out[i] means a line may start at glyph i; the extra last entry stands for the end of the text.
  std::vector<bool> out(glyphs.size() + 1, false);
  icu::UnicodeString text;
  // ICU counts UTF-16 units, and a character above U+FFFF takes two. For an emoji followed by "a"
  // the table is 0, 0, 1, 2, so a boundary at unit 2 means glyph 1.
  std::vector<int> glyphAt;  // UTF-16 index -> glyph index
  for (size_t i = 0; i < glyphs.size(); ++i) {
    int before = text.length();
    text.append(static_cast<UChar32>(glyphs[i].cp));
    for (int k = before; k < text.length(); ++k) glyphAt.push_back(static_cast<int>(i));
  }
  glyphAt.push_back(static_cast<int>(glyphs.size()));
  UErrorCode status = U_ZERO_ERROR;
  // Created once and reused; each call gives it new text before asking for boundaries.
  static std::unique_ptr<icu::BreakIterator> shared(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (shared && U_SUCCESS(status)) {
    shared->setText(text);
    for (int32_t b = shared->first(); b != icu::BreakIterator::DONE; b = shared->next())
      if (b > 0 && b < static_cast<int32_t>(glyphAt.size())) out[glyphAt[b]] = true;
    return out;
  }
  for (size_t i = 1; i < glyphs.size(); ++i) {
    char32_t cp = glyphs[i].cp;
    out[i] = IsWide(cp) || (IsThai(cp) && !IsThaiMark(cp)) || glyphs[i - 1].cp == ' ';
  }
  return out;
}

}  // namespace

bool Fonts::Available() { return Init().available; }

_TTF_Font* Fonts::Get(int face, int size, bool bold, bool italic) { return Open(Init(), face, size, bold, italic); }

std::string Fonts::FileOf(const std::string& font) {
  FontState& s = Init();
  if (!s.available) return {};
  int face = FaceForName(s, font);
  return face >= 0 && face < static_cast<int>(s.faces.size()) ? s.faces[face].regular : std::string();
}

// Pointers obtained from Get() dangle after this. The faces, name lookups and measurements stay,
// so text measured before can be laid out without opening a font.
void Fonts::Release() {
  FontState& s = State();
  for (auto& [key, font] : s.open)
    if (font) TTF_CloseFont(font);
  s.open.clear();
  if (s.fontconfig) FcFini();
  s.fontconfig = false;
}

namespace {

// No page needs a longer text: a longer one (a server's 100,000-character title) is laid out, and so drawn, cut at a
// character boundary and ended with "…", so that its glyphs, lines and pixels stay few.
constexpr size_t kMaxTextBytes = 8192;

std::string CutForDisplay(const std::string& text) {
  static bool said = false;
  if (!said) {
    said = true;
    log::Warning("text: a text of " + std::to_string(text.size()) + " bytes is shown cut at " +
                 std::to_string(kMaxTextBytes) + " (said once)");
  }
  // The caller passes only text longer than the limit, so text[cut] exists. If that byte continues
  // a character begun at 8191, the cut moves back to 8191.
  size_t cut = kMaxTextBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return text.substr(0, cut) + "\u2026";
}

}  // namespace

TextLayout Fonts::Layout(const std::string& whole, const TextSettings& settings) {
  std::string cut;
  // The reference binds to either string without copying the usual short text; cut is declared
  // outside so that it outlives the expression.
  const std::string& text = whole.size() > kMaxTextBytes ? (cut = CutForDisplay(whole)) : whole;
  FontState& s = Init();
  TextLayout out;
  out.fontSize = settings.fontSize;
  int primary = FaceForName(s, settings.font);
  std::vector<TextSpan> spans = ParseRichText(text, settings);

  std::vector<Glyph> glyphs;
  for (int si = 0; si < static_cast<int>(spans.size()); ++si) {
    const TextSpan& sp = spans[si];
    for (char32_t cp : DecodeUtf8(sp.text)) {
      // Dropped so that "\r\n" counts as one line break.
      if (cp == '\r') continue;
      int face = FaceFor(s, primary, cp);
      float adv = cp == '\n' ? 0 : Advance(s, face, sp.size, sp.bold, sp.italic, cp);
      glyphs.push_back({cp, si, face, adv});
    }
  }

  // Asks the primary face only, so a character from a fallback face does not change the line's
  // height. Estimates are cached here too when no font opens.
  auto lineMetrics = [&](int size, bool bold, bool italic, float& height, float& ascent) {
    auto key = std::make_tuple(primary, size, (bold ? 1 : 0) | (italic ? 2 : 0));
    auto it = s.lines.find(key);
    if (it == s.lines.end()) {
      TTF_Font* f = Open(s, primary, size, bold, italic);
      it = s.lines.emplace(key, f ? std::pair{static_cast<float>(TTF_FontLineSkip(f)), static_cast<float>(TTF_FontAscent(f))}
                                  : std::pair{size * 1.2f, size * 0.95f}).first;
    }
    height = it->second.first;
    ascent = it->second.second;
  };
  // Takes the glyphs from begin up to but not including end. A new run starts whenever face, size,
  // style or colour changes; x is its offset within the line.
  auto emitLine = [&](size_t begin, size_t end) {
    TextLine line;
    // trailing blanks take no room
    while (end > begin && (glyphs[end - 1].cp == ' ' || glyphs[end - 1].cp == '\n')) --end;
    float x = 0;
    int maxSize = 0;
    for (size_t i = begin; i < end; ++i) {
      const Glyph& g = glyphs[i];
      const TextSpan& sp = spans[g.span];
      maxSize = std::max(maxSize, sp.size);
      if (line.runs.empty() || line.runs.back().face != g.face || line.runs.back().size != sp.size ||
          line.runs.back().bold != sp.bold || line.runs.back().italic != sp.italic || !(line.runs.back().color == sp.color)) {
        line.runs.push_back({"", g.face, sp.size, sp.bold, sp.italic, sp.color, x, 0});
      }
      AppendUtf8(line.runs.back().utf8, g.cp);
      line.runs.back().width += g.advance;
      x += g.advance;
    }
    // An empty line still needs a height: it comes from the glyph at its start, the newline
    // itself, else from the first span, else from the settings.
    if (maxSize == 0) maxSize = spans.empty() ? settings.fontSize : spans[begin < glyphs.size() ? glyphs[begin].span : 0].size;
    lineMetrics(maxSize, false, false, line.height, line.ascent);
    line.height *= settings.lineSpacing;
    line.width = x;
    out.width = std::max(out.width, x);
    out.height += line.height;
    out.lines.push_back(std::move(line));
  };

  // A negative maxWidth turns wrapping off; lines then end only at newlines.
  std::vector<bool> breakable = settings.maxWidth >= 0 ? BreakOpportunities(glyphs) : std::vector<bool>(glyphs.size() + 1);
  size_t lineStart = 0, lastBreak = SIZE_MAX;
  float width = 0, widthAtBreak = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.cp == '\n') {
      emitLine(lineStart, i);
      lineStart = i + 1, lastBreak = SIZE_MAX, width = 0;
      continue;
    }
    // Recorded before this glyph's advance is added, so widthAtBreak covers exactly what comes
    // before the break.
    if (i > lineStart && breakable[i]) lastBreak = i, widthAtBreak = width;
    width += g.advance;
    // The 0.01 absorbs rounding. Blanks may hang over the edge, as emitLine drops them, and i >
    // lineStart keeps at least one glyph on each line even in a very narrow box.
    if (settings.maxWidth >= 0 && width > settings.maxWidth + 0.01f && g.cp != ' ' && i > lineStart) {
      size_t at = lastBreak != SIZE_MAX ? lastBreak : i;
      if (lastBreak == SIZE_MAX) out.brokeWord = true;
      emitLine(lineStart, at);
      // What follows the break is carried over. With "aaa bbb", 10 per glyph and maxWidth 50, the
      // second b brings the width to 60; the break before the first b was noted at 40, so "aaa" is
      // emitted and the new line starts with 20.
      width = lastBreak != SIZE_MAX ? width - widthAtBreak : g.advance;
      lineStart = at, lastBreak = SIZE_MAX;
    }
  }
  // Runs even with nothing left, so empty text gives one line and "a\n" gives two.
  emitLine(lineStart, glyphs.size());
  return out;
}

}  // namespace engine
