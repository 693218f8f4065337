/*
 * Formats values into text patterns, splits delimited table texts and rolls a number over time.
 * The formatting calls share FormatItems, which writes what it can and flags bad items; TryFormat
 * turns the flag into nullopt, while the others log it and keep the text. The splitters build on
 * SplitViews and differ in how they treat bad parts: some substitute 0, others reject the whole
 * text. Numbers are written in the current culture, but ParseFloat reads them in the invariant
 * one.
 */
#include "frame/utils/StringUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "frame/timing/TimeHelper.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/tween/Tween.h"

namespace {

// Shortest text that reads back as the same float, as a double ("0.1" for 0.1f, not 0.100000001490116).
double FloatAsShortestDouble(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  // Starts as v, so a failed read would return the number unchanged.
  double out = v;
  std::from_chars(buf, res.ptr, out);
  return out;
}

// The views point into str and must not outlive it. Empty parts are kept: "a,,b" gives three
// parts, and an empty text gives one empty part.
std::vector<std::string_view> SplitViews(std::string_view str, char c) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = str.find(c, start);
    if (at == std::string_view::npos) {
      parts.push_back(str.substr(start));
      return parts;
    }
    parts.push_back(str.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::string StringArg::ToText(std::string_view format) const {
  const auto& culture = engine::Culture::Current();
  switch (kind_) {
    case Kind::None:
      return "";
    case Kind::Text:
      return text_;
    case Kind::Int:
      return engine::text::Format(int_, format, culture);
    case Kind::Real:
      // The format affects numbers alone; the text kind above ignores it.
      return engine::text::Format(single_ ? FloatAsShortestDouble(real_) : real_, format, culture);
  }
  return "";
}

// Joins the arguments with nothing between them, each in its default format.
std::string StringUtils::StringSplit(const std::vector<StringArg>& strs) {
  std::string out;
  for (const auto& s : strs) out += s.ToText();
  return out;
}

namespace {

// Widest alignment a format item may ask for ("{0,N}" with |N| up to this); no page pads a value further.
constexpr int kMaxAlignment = 1000;

// Composite formatting. An item that is malformed, names a missing argument or asks for an alignment past
// kMaxAlignment is written as it stands, and so is a lone brace; `bad` tells whether there was one.
std::string FormatItems(std::string_view pattern, const std::vector<StringArg>& args, bool& bad) {
  std::string out;
  bad = false;
  size_t i = 0;
  const size_t n = pattern.size();
  while (i < n) {
    char c = pattern[i];
    // A doubled brace stands for one literal brace, so "{{0}}" comes out as "{0}" without looking
    // up an argument.
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      bad = true;
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      bad = true;
      out.append(pattern.substr(i));
      break;
    }
    std::string_view whole = pattern.substr(i, close + 1 - i);
    // Moves past the item before it is checked, so both the good and the bad path go on with the
    // text behind it.
    i = close + 1;
    std::string_view item = whole.substr(1, whole.size() - 2);
    std::string_view format;
    // The format is cut off before the comma is looked for, so the comma in "{0:#,##0}" is not
    // taken for an alignment.
    if (size_t colon = item.find(':'); colon != std::string_view::npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    // Without a comma the alignment stays 0, meaning no padding. A failed parse empties it, which
    // marks the item as bad below.
    std::optional<int> alignment = 0;
    if (size_t comma = item.find(','); comma != std::string_view::npos) {
      alignment = StringUtils::ParseInt(item.substr(comma + 1));
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    size_t index = 0;
    // An unsigned from_chars accepts neither a sign nor leading blanks, so "{-1}" and "{ 0}" are
    // bad. The test that p reached the end also rejects "{0x}".
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (!alignment || *alignment < -kMaxAlignment || *alignment > kMaxAlignment || item.empty() ||
        ec != std::errc() || p != item.data() + item.size() || index >= args.size()) {
      bad = true;
      out.append(whole);
      continue;
    }
    std::string value = args[index].ToText(format);
    size_t width = static_cast<size_t>(*alignment < 0 ? -*alignment : *alignment);
    // Width is counted in UTF-16 units, not bytes, so an accented letter stored as two bytes can
    // still count as one.
    size_t chars = engine::text::ToUtf16(value).size();
    if (chars < width) {
      std::string pad(width - chars, ' ');
      // For the value 42, alignment 5 puts three blanks in front and -5 puts them behind. A value
      // longer than the width is not cut.
      value = *alignment > 0 ? pad + value : value + pad;
    }
    out += value;
  }
  return out;
}

// Patterns come from servers and the language sheet and may be formatted every frame: each bad one is logged the
// first time only (the first few hundred remembered).
void LogBadPattern(const char* helper, std::string_view pattern) {
  static std::set<std::string, std::less<>> logged;
  constexpr size_t kRemembered = 256;
  if (logged.count(pattern)) return;
  // The limit bounds the memory used. Once the set is full, a pattern not in it is logged each
  // time it comes up.
  if (logged.size() < kRemembered) logged.emplace(pattern);
  engine::log::Error(std::string(helper) + ": malformed format item or missing argument, written as it stands: " +
                     std::string(pattern));
}

}  // namespace

std::optional<std::string> StringUtils::TryFormat(std::string_view pattern, const std::vector<StringArg>& args) {
  bool bad = false;
  std::string out = FormatItems(pattern, args, bad);
  if (bad) return std::nullopt;
  return out;
}

std::string StringUtils::Format(std::string_view pattern, const std::vector<StringArg>& args) {
  bool bad = false;
  std::string out = FormatItems(pattern, args, bad);
  if (bad) LogBadPattern("Format", pattern);
  return out;
}

std::string StringUtils::StringAppendFormat(const std::vector<StringArg>& strs) {
  // The first element is the pattern, which leaves room for one to eight arguments.
  if (strs.size() < 2 || strs.size() > 9) return "";
  std::vector<StringArg> args;
  // Arguments become text before formatting, so a number format after the colon has no effect on
  // them, while alignment still applies.
  for (size_t i = 1; i < strs.size(); ++i) args.emplace_back(strs[i].ToText());
  std::string pattern = strs[0].ToText();
  bool bad = false;
  std::string out = FormatItems(pattern, args, bad);
  if (bad) LogBadPattern("StringAppendFormat", pattern);
  return out;
}

std::optional<int> StringUtils::ParseInt(std::string_view text) {
  auto v = engine::text::ParseInt(text);
  // The range test comes before the narrowing cast: 3000000000 gives nullopt instead of a wrapped
  // value.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<float> StringUtils::ParseFloat(std::string_view text) {
  // The invariant culture makes "0.5" read the same whatever culture is current.
  auto v = engine::text::ParseDouble(text, engine::Culture::Invariant());
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

std::vector<std::string> StringUtils::StringSplitValue(std::string_view str, char cOne) {
  std::vector<std::string> out;
  for (auto p : SplitViews(str, cOne)) out.emplace_back(p);
  return out;
}

std::vector<int> StringUtils::StringSplitIntValue(std::string_view str, char cOne) {
  std::vector<int> out;
  // A part that is not an int becomes 0 and keeps its place, so "1,x,3" gives 1, 0, 3.
  for (auto p : SplitViews(str, cOne)) out.push_back(ParseInt(p).value_or(0));
  return out;
}

std::vector<std::vector<std::string>> StringUtils::StringSplitValue(std::string_view str, char cOne, char cTwo) {
  std::vector<std::vector<std::string>> out;
  for (auto group : SplitViews(str, cOne))
    if (!group.empty()) out.push_back(StringSplitValue(group, cTwo));
  return out;
}

std::optional<std::vector<std::vector<int>>> StringUtils::StringSplitToIntValue(std::string_view str, char cOne,
                                                                               char cTwo) {
  std::vector<std::vector<int>> out;
  for (auto group : SplitViews(str, cOne)) {
    if (group.empty()) continue;
    std::vector<int> row;
    for (auto part : SplitViews(group, cTwo)) {
      auto v = ParseInt(part);
      // One bad part rejects the whole text, unlike StringSplitIntValue, so a caller does not get
      // a partly filled table.
      if (!v) {
        engine::log::Error("StringSplitToIntValue: not an int: \"" + std::string(part) + "\" in " +
                           std::string(str));
        return std::nullopt;
      }
      row.push_back(*v);
    }
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<std::vector<std::string>> StringUtils::StringSplitValue(std::string_view str, char cOne, char cTwo,
                                                                    std::string_view sOne) {
  std::vector<std::vector<std::string>> out;
  for (auto view : SplitViews(str, cOne)) {
    std::string group(view);
    // An empty sOne must be skipped, because find would match it at 0 and the first character
    // would be erased.
    if (!sOne.empty())
      if (size_t at = group.find(sOne); at != std::string::npos) group.erase(at, 1);
    // Tested after the removal, so a group that it leaves empty is dropped too.
    if (group.empty()) continue;
    out.push_back(StringSplitValue(group, cTwo));
  }
  return out;
}

std::optional<std::vector<std::vector<TableValue>>> StringUtils::StringSplitValue(std::string_view str, char cOne,
                                                                                  char cTwo, char cThree) {
  std::vector<std::vector<TableValue>> out;
  for (auto group : SplitViews(str, cOne)) {
    if (group.empty()) continue;
    std::vector<TableValue> row;
    for (auto entry : SplitViews(group, cTwo)) {
      auto parts = SplitViews(entry, cThree);
      std::optional<int> type, value;
      std::optional<float> chance;
      // With | as cThree, "1|0.5|10" gives type 1, chance 0.5 and value 10; parts after the third
      // are ignored. A trailing cTwo leaves an empty entry, which has too few parts and so rejects
      // the whole text.
      if (parts.size() >= 3) type = ParseInt(parts[0]), chance = ParseFloat(parts[1]), value = ParseInt(parts[2]);
      if (!type || !chance || !value) {
        engine::log::Error("StringSplitValue: malformed entry \"" + std::string(entry) + "\" in " +
                           std::string(str));
        return std::nullopt;
      }
      row.emplace_back(*type, *chance, *value);
    }
    out.push_back(std::move(row));
  }
  // Text without groups gives an empty result rather than nullopt, so callers have to check for
  // both.
  return out;
}

std::string StringUtils::TimeText(int time, bool flag) { return TimeHelper::TimeText(time, flag); }

void StringUtils::DynamicDigital(float time, float sun, float totalSun, std::function<void(float)> action,
                                 std::function<void()> action1) {
  // Rolls from totalSun up to sun + totalSun: 100 and 50 run from 100 to 150. _totalAdd is shared
  // by all rolls and holds the value written last.
  _totalAdd = totalSun;
  engine::tween::Float(totalSun, sun + totalSun, time,
                       [action = std::move(action)](float v) {
                         _totalAdd = v;
                         if (action) action(v);  // each roll reports its own value, even when two overlap
                       })
      .OnComplete([action1 = std::move(action1)] {
        if (action1) action1();
      });
}
