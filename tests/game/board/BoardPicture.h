#pragma once
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "game/board/Board.h"

// Boards drawn as text: rows from the top down, the last one is row 0; '.' is empty, '0'..'4' a colour.
// Missing rows and columns are empty.
inline board::Board Pic(std::initializer_list<std::string_view> rows) {
  board::Board b;
  int y = static_cast<int>(rows.size()) - 1;
  for (std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      if (row[x] != '.') b.Set(board::MakeCell(x, y), row[x] - '0');
    --y;
  }
  return b;
}

// The board as 8 rows from the top down (for failure messages).
inline std::string Draw(const board::Board& b) {
  std::string s;
  for (int y = board::kSize - 1; y >= 0; --y) {
    for (int x = 0; x < board::kSize; ++x) s += b.At(x, y) == board::kEmpty ? '.' : char('0' + b.At(x, y));
    s += '\n';
  }
  return s;
}

namespace board {
inline void PrintTo(const Board& b, std::ostream* os) { *os << "\n" << Draw(b); }
inline void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << int(c.x) << "," << int(c.y) << ")"; }
}  // namespace board
