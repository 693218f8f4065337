#pragma once
#include <string>
#include <vector>

#include "platform/scene/Math.h"

struct _TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// One piece of a laid-out line drawn with a single face, size, style and colour.
struct TextRun {
  std::string utf8;
  int face = 0;
  int size = 0;
  bool bold = false, italic = false;
  Color color;
  float x = 0, width = 0;  // from the line's left edge
};
struct TextLine {
  std::vector<TextRun> runs;
  float width = 0, height = 0, ascent = 0;
};
struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0, height = 0;  // widest line, sum of line heights
  int fontSize = 0;             // the size used (best fit may shrink it)
  // A word wider than the wrap width was broken between two of its letters (nowhere else could the line end).
  bool brokeWord = false;
};

struct TextSettings {
  std::string font;  // family name looked up through fontconfig; "" = the default sans
  int fontSize = 14;
  FontStyle style = FontStyle::Normal;
  Color color = Color::Black();
  bool richText = true;
  float lineSpacing = 1;
  float maxWidth = -1;  // wrap width; < 0: no wrapping
};

// A span of text with its rich-text state. Tags: <b> <i> <color=#RRGGBB[AA]|name> <size=N>, and <noparse>...</noparse>
// around text shown as written; anything else is text.
struct TextSpan {
  std::string text;
  bool bold = false, italic = false;
  Color color;
  int size = 0;
};
std::vector<TextSpan> ParseRichText(const std::string& text, const TextSettings& s);
// Text that a rich-text element shows exactly as written (every "<" taken literally).
std::string EscapeRichText(const std::string& text);
// The text with rich-text tags removed.
std::string StripRichText(const std::string& text);

// Fonts from the system's font packages (found through fontconfig), with per-character fallback so that Latin,
// Cyrillic, Vietnamese, Thai and CJK all render. Measurement works without a window. When no font file is
// found, fixed estimates stand in so that layout still works.
class Fonts {
 public:
  static TextLayout Layout(const std::string& text, const TextSettings& s);
  static bool Available();
  // The face at a size and style for drawing; nullptr when fonts are unavailable.
  static _TTF_Font* Get(int face, int size, bool bold, bool italic);
  // The font file a text element's font name draws with ("" when fonts are unavailable).
  static std::string FileOf(const std::string& font);
  // Closes every open font (each size and style holds its own copy of the face's tables) and stops fontconfig;
  // fonts open again when next used, and measurements stay known. For a program at rest.
  static void Release();
};

// UTF-8 helpers.
std::vector<char32_t> DecodeUtf8(const std::string& s);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
