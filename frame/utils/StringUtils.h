#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/tables/TableValue.h"

// One argument of the joining and formatting helpers: a text, a number or nothing. Numbers keep their kind so
// that format items such as "{0:D2}" or "{0:N0}" apply; their plain text form follows the device culture.
class StringArg {
 public:
  enum class Kind { None, Text, Int, Real };

  StringArg() = default;
  StringArg(std::nullptr_t) {}
  StringArg(const char* s) : kind_(s ? Kind::Text : Kind::None), text_(s ? s : "") {}
  StringArg(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
  StringArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
  StringArg(bool b) : kind_(Kind::Text), text_(b ? "True" : "False") {}
  StringArg(int v) : kind_(Kind::Int), int_(v) {}
  StringArg(long v) : kind_(Kind::Int), int_(v) {}
  StringArg(long long v) : kind_(Kind::Int), int_(v) {}
  StringArg(unsigned v) : kind_(Kind::Int), int_(v) {}
  StringArg(float v) : kind_(Kind::Real), real_(v), single_(true) {}
  StringArg(double v) : kind_(Kind::Real), real_(v) {}

  Kind kind() const { return kind_; }
  // The value written with a format ("" = the plain form), in the device culture.
  std::string ToText(std::string_view format = "") const;

 private:
  Kind kind_ = Kind::None;
  std::string text_;
  std::int64_t int_ = 0;
  double real_ = 0;
  bool single_ = false;  // a float: written with float precision
};

// Text helpers of the frame: joining, composite formatting, splitting table texts, countdown texts and the
// rolling number. Numbers read from table texts use the invariant culture.
class StringUtils {
 public:
  // The text forms of all values joined with no separator; a missing value adds nothing.
  static std::string StringSplit(const std::vector<StringArg>& strs);
  // strs[0] is a composite pattern ("{0}%"); the rest fill {0}, {1}, ... Only 2 to 9 values format; any other
  // count gives empty text. Bad items are written as they stand, as Format does.
  static std::string StringAppendFormat(const std::vector<StringArg>& strs);
  // Composite formatting ("{0}", "{1:D2}", "{0,5}" and "{0,-5}" with widths up to 1000, "{{" and "}}"). nullopt
  // for a pattern with a malformed item, an index past the arguments or a wider alignment.
  static std::optional<std::string> TryFormat(std::string_view pattern, const std::vector<StringArg>& args);
  // For patterns from servers and the language sheet: an item TryFormat refuses is written as it stands (logged once).
  static std::string Format(std::string_view pattern, const std::vector<StringArg>& args);

  // str split at every cOne, empty parts kept.
  static std::vector<std::string> StringSplitValue(std::string_view str, char cOne);
  // The same parts read as decimal ints; a part that is not an int gives 0.
  static std::vector<int> StringSplitIntValue(std::string_view str, char cOne);
  // Groups at cOne (empty groups skipped), each split at cTwo.
  static std::vector<std::vector<std::string>> StringSplitValue(std::string_view str, char cOne, char cTwo);
  // The same with each inner part read as an int; nullopt (logged) when a part is not an int.
  static std::optional<std::vector<std::vector<int>>> StringSplitToIntValue(std::string_view str, char cOne,
                                                                            char cTwo);
  // Groups at cOne; in a group holding sOne, the one character where sOne first occurs is removed; a group
  // then empty is skipped; the rest split at cTwo.
  static std::vector<std::vector<std::string>> StringSplitValue(std::string_view str, char cOne, char cTwo,
                                                                std::string_view sOne);
  // Groups at cOne (empty skipped), entries at cTwo, parts at cThree read as Type, Chance, Value. nullopt
  // (logged) on an entry with fewer than three parts or a part that is not a number.
  static std::optional<std::vector<std::vector<TableValue>>> StringSplitValue(std::string_view str, char cOne,
                                                                              char cTwo, char cThree);

  // Countdown text: MM:SS when flag, else HH:MM:SS (see TimeHelper::TimeText).
  static std::string TimeText(int time, bool flag);

  // Rolls the shared value from totalSun to totalSun + sun over `time` seconds; action gets each step's value,
  // action1 runs at the end.
  static void DynamicDigital(float time, float sun, float totalSun, std::function<void(float)> action,
                             std::function<void()> action1);
  static float totalAdd() { return _totalAdd; }

  // Whole-text int parse: white space and a sign allowed, nothing else; within 32 bits.
  static std::optional<int> ParseInt(std::string_view text);
  // Invariant-culture float parse ("0.5", never "0,5").
  static std::optional<float> ParseFloat(std::string_view text);

 private:
  static inline float _totalAdd = 0;
};
