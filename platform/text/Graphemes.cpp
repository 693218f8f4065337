/*
 * Splits UTF-8 text into grapheme clusters by converting it to UTF-16, walking ICU's character
 * boundaries and turning each slice back into UTF-8.
 */
#include "platform/text/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

namespace engine::text {

std::vector<std::string> Graphemes(std::string_view utf8) {
  std::vector<std::string> out;
  if (utf8.empty()) return out;
  // Invalid sequences come out as U+FFFD.
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Without an iterator the whole text comes back as one piece, its bytes unconverted.
  if (U_FAILURE(status) || !it) {
    out.emplace_back(utf8);
    return out;
  }
  it->setText(u);
  // Boundaries are UTF-16 offsets, so they index u, not the input bytes.
  for (int32_t start = it->first(), end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
    std::string piece;
    u.tempSubStringBetween(start, end).toUTF8String(piece);
    out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace engine::text
