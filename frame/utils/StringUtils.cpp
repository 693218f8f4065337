#include "frame/utils/StringUtils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "frame/timing/TimeHelper.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/tween/Tween.h"

namespace {

// Shortest text that reads back as the same float, as a double ("0.1" for 0.1f, not 0.100000001490116).
double FloatAsShortestDouble(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  double out = v;
  std::from_chars(buf, res.ptr, out);
  return out;
}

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
      return engine::text::Format(single_ ? FloatAsShortestDouble(real_) : real_, format, culture);
  }
  return "";
}

std::string StringUtils::StringSplit(const std::vector<StringArg>& strs) {
  std::string out;
  for (const auto& s : strs) out += s.ToText();
  return out;
}

std::optional<std::string> StringUtils::TryFormat(std::string_view pattern, const std::vector<StringArg>& args) {
  std::string out;
  size_t i = 0;
  const size_t n = pattern.size();
  while (i < n) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return std::nullopt;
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
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::string_view format;
    if (size_t colon = item.find(':'); colon != std::string_view::npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    if (size_t comma = item.find(','); comma != std::string_view::npos) {
      auto a = ParseInt(item.substr(comma + 1));
      if (!a) return std::nullopt;
      alignment = *a;
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    size_t index = 0;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || ec != std::errc() || p != item.data() + item.size()) return std::nullopt;
    if (index >= args.size()) return std::nullopt;
    std::string value = args[index].ToText(format);
    size_t width = static_cast<size_t>(std::abs(alignment));
    size_t chars = engine::text::ToUtf16(value).size();
    if (chars < width) {
      std::string pad(width - chars, ' ');
      value = alignment > 0 ? pad + value : value + pad;
    }
    out += value;
    i = close + 1;
  }
  return out;
}

std::string StringUtils::Format(std::string_view pattern, const std::vector<StringArg>& args) {
  if (auto s = TryFormat(pattern, args)) return *s;
  engine::log::Error("Format: malformed pattern or missing argument: " + std::string(pattern));
  return std::string(pattern);
}

std::string StringUtils::StringAppendFormat(const std::vector<StringArg>& strs) {
  if (strs.size() < 2 || strs.size() > 9) return "";
  std::vector<StringArg> args;
  for (size_t i = 1; i < strs.size(); ++i) args.emplace_back(strs[i].ToText());
  std::string pattern = strs[0].ToText();
  if (auto s = TryFormat(pattern, args)) return *s;
  engine::log::Error("StringAppendFormat: malformed pattern or missing argument: " + pattern);
  return "";
}

std::optional<int> StringUtils::ParseInt(std::string_view text) {
  auto v = engine::text::ParseInt(text);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<float> StringUtils::ParseFloat(std::string_view text) {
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
    if (!sOne.empty())
      if (size_t at = group.find(sOne); at != std::string::npos) group.erase(at, 1);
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
  return out;
}

std::string StringUtils::TimeText(int time, bool flag) { return TimeHelper::TimeText(time, flag); }

void StringUtils::DynamicDigital(float time, float sun, float totalSun, std::function<void(float)> action,
                                 std::function<void()> action1) {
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
