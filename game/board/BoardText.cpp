/*
 * Converts a board to and from its two JSON texts. Both readers share one strict parser, which
 * flattens the objects into a single vector of ints, a fixed number per object in the order of the
 * caller's key list, so the readers simply index by 4 or 3. Syntax and member errors are found
 * while parsing; grid, colour and duplicate checks follow in a helper shared by both forms, which
 * keeps a running bitmask of the cells met so far. The first fault ends a read with nullopt.
 */
#include "game/board/BoardText.h"

#include <cstdint>
#include <span>
#include <vector>

namespace board {
namespace {

// Reads a JSON array of flat objects whose members are exactly `keys` (any order), each a JSON integer that
// fits an int. Appends keys.size() values per object to `values`, in the order of `keys`.
class IntRecordReader {
 public:
  explicit IntRecordReader(std::string_view text) : s_(text) {}

  // `values` counts only when this returns true: after a failure it still holds the records read
  // so far and the partly filled one.
  bool Read(std::span<const std::string_view> keys, std::vector<int>& values, std::string& error) {
    Space();
    if (!Eat('[')) return Fail("not a JSON array", error);
    Space();
    // An empty array is valid here and appends nothing; the callers refuse it by looking at the
    // number of values.
    if (!Eat(']')) {
      do {
        if (!Record(keys, values, error)) return false;
        // A comma commits the loop to another object, so a trailing one, as in "[{...},]", fails
        // in Record.
        Space();
      } while (Eat(','));
      if (!Eat(']')) return Fail("expected ',' or ']'", error);
    }
    Space();
    if (i_ != s_.size()) return Fail("text after the array", error);
    return true;
  }

 private:
  bool Record(std::span<const std::string_view> keys, std::vector<int>& values, std::string& error) {
    Space();
    if (!Eat('{')) return Fail("expected an object", error);
    const size_t base = values.size();
    // The slots are made up front because members come in any order and key k writes straight to
    // base + k. In the second saved record base is 4, so "_color" lands in slot 6 wherever it
    // stands in the object.
    values.resize(base + keys.size());
    // One bit per key index, which limits a key list to 32 names.
    std::uint32_t seen = 0;
    Space();
    if (!Eat('}')) {
      do {
        Space();
        std::string_view key;
        if (!String(key)) return Fail("expected a member name", error);
        size_t k = 0;
        while (k < keys.size() && keys[k] != key) ++k;
        if (k == keys.size()) return Fail("unknown member \"" + std::string(key) + "\"", error);
        if (seen & (1u << k)) return Fail("member \"" + std::string(key) + "\" given twice", error);
        seen |= 1u << k;
        Space();
        if (!Eat(':')) return Fail("expected ':'", error);
        Space();
        if (!Int(values[base + k])) return Fail("member \"" + std::string(key) + "\" is not an integer", error);
        Space();
      } while (Eat(','));
      if (!Eat('}')) return Fail("expected ',' or '}'", error);
    }
    // Unknown and repeated names have already failed, so a clear bit means an absent member. This
    // also refuses "{}", which skips the loop above.
    for (size_t k = 0; k < keys.size(); ++k)
      if (!(seen & (1u << k))) return Fail("member \"" + std::string(keys[k]) + "\" missing", error);
    return true;
  }

  // A name without escapes (the only names these forms have).
  bool String(std::string_view& out) {
    if (!Eat('"')) return false;
    const size_t start = i_;
    while (i_ < s_.size() && s_[i_] != '"') {
      // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
      // taken for control characters.
      if (s_[i_] == '\\' || static_cast<unsigned char>(s_[i_]) < 0x20) return false;
      ++i_;
    }
    if (i_ == s_.size()) return false;
    // The name is a view into the parsed text, not a copy, so it lives no longer than that text.
    out = s_.substr(start, i_ - start);
    ++i_;
    return true;
  }

  // A JSON integer: optional '-', then 0 or digits without a leading zero; no fraction or exponent.
  bool Int(int& out) {
    const bool negative = Eat('-');
    // A lone '-' stops here.
    if (i_ == s_.size() || s_[i_] < '0' || s_[i_] > '9') return false;
    // Refuses "07" but lets "0" and "-0" through, both giving 0.
    if (s_[i_] == '0' && i_ + 1 < s_.size() && s_[i_ + 1] >= '0' && s_[i_ + 1] <= '9') return false;
    std::int64_t v = 0;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
      v = v * 10 + (s_[i_++] - '0');
      // The bound is 2147483648, one above INT32_MAX, so that "-2147483648" can reach the sign
      // step; without the sign the same digits fail the range test below. Checking after each
      // digit keeps v far from overflowing 64 bits.
      if (v > (std::int64_t{1} << 31)) return false;
    }
    // "1.0" and "1e2" start like integers; catching them here reports the member instead of a
    // missing comma.
    if (i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E')) return false;
    v = negative ? -v : v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    out = static_cast<int>(v);
    return true;
  }

  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool Eat(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Fail(const std::string& what, std::string& error) {
    // The offset is where reading stopped, so for an unknown member it lies just past the closing
    // quote of the name.
    error = what + " at offset " + std::to_string(i_);
    return false;
  }

  std::string_view s_;
  size_t i_ = 0;
};

bool ReadRecords(std::string_view text, std::span<const std::string_view> keys, std::vector<int>& values,
                 std::string* error) {
  std::string local;
  std::string& e = error ? *error : local;
  return IntRecordReader(text).Read(keys, values, e);
}

// Why a read cell cannot stand on the board ("" when it can: inside the grid, not yet in `seen`, a colour
// 0..4); adds it to `seen`.
std::string CellFault(int x, int y, int colour, std::uint64_t& seen) {
  // Goes first because x and y can be any int until here, and a cell and its mask bit are built
  // from them below.
  if (!InGrid(x, y)) return "cell outside the grid";
  if (colour < 0 || colour > kMaxColour) return "colour " + std::to_string(colour);
  if (seen & Bit(MakeCell(x, y))) return "cell given twice";
  seen |= Bit(MakeCell(x, y));
  return "";
}

// Returning nullopt_t lets the same helper end both readers, whose optionals differ in type.
template <class T>
std::nullopt_t Fail(std::string* error, T&& what) {
  if (error) *error = std::forward<T>(what);
  return std::nullopt;
}

}  // namespace

std::string WriteSavedBoard(const Board& board) {
  std::string out;
  for (int i = 0; i < kCells; ++i) {
    const Cell c = CellOf(i);
    if (!board.Occupied(c)) continue;
    // The text so far doubles as the first-record flag: the bracket opens with the first occupied
    // cell, and later ones add a comma.
    out += out.empty() ? "[" : ",";
    out += "{\"posX\":" + std::to_string(c.x) + ",\"posY\":" + std::to_string(c.y) +
           ",\"_color\":" + std::to_string(board.At(c)) + ",\"_box\":0}";
  }
  if (!out.empty()) out += "]";
  return out;
}

std::optional<Board> ReadSavedBoard(std::string_view text, std::string* error) {
  static constexpr std::string_view kKeys[] = {"posX", "posY", "_color", "_box"};
  std::vector<int> v;
  if (!ReadRecords(text, kKeys, v, error)) return std::nullopt;
  if (v.empty()) return Fail(error, "no saved cell");
  Board board;
  std::uint64_t seen = 0;
  // Each record takes four values in the order of kKeys: record 2 starts at v[8], and the error
  // names it by 8 / 4.
  for (size_t r = 0; r < v.size(); r += 4) {
    const std::string fault = CellFault(v[r], v[r + 1], v[r + 2], seen);
    if (!fault.empty()) return Fail(error, "record " + std::to_string(r / 4) + ": " + fault);
    board.Set(MakeCell(v[r], v[r + 1]), v[r + 2]);
  }
  return board;
}

std::string WriteLayout(const Board& board) {
  std::string out = "[";
  for (int i = 0; i < kCells; ++i) {
    const Cell c = CellOf(i);
    if (i) out += ",";
    out += "{\"x\":" + std::to_string(c.x) + ",\"y\":" + std::to_string(c.y) +
           ",\"color\":" + std::to_string(board.At(c)) + "}";
  }
  return out + "]";
}

std::optional<Layout> ReadLayout(std::string_view text, std::string* error) {
  static constexpr std::string_view kKeys[] = {"x", "y", "color"};
  std::vector<int> v;
  if (!ReadRecords(text, kKeys, v, error)) return std::nullopt;
  // The right count, together with the check that each cell is in the grid and new, proves that
  // the whole grid is covered.
  if (v.size() != kCells * 3) return Fail(error, std::to_string(v.size() / 3) + " entries, expected 64");
  Layout layout;
  std::uint64_t seen = 0;
  for (int k = 0; k < kCells; ++k) {
    const BubbleColor e{v[k * 3], v[k * 3 + 1], v[k * 3 + 2]};
    const std::string fault = CellFault(e.x, e.y, e.color, seen);
    if (!fault.empty()) return Fail(error, "entry " + std::to_string(k) + ": " + fault);
    // Kept in text order rather than by cell, because ChooseFill times each bubble by its entry's
    // position.
    layout[k] = e;
  }
  return layout;
}

}  // namespace board
