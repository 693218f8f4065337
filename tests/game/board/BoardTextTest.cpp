/*
 * Covers the two text forms of a board, the saved board and the level layout, and the choice
 * between them when a board is filled. Writers and readers are held to exact strings, round trips
 * and malformed input; a failed read gives an empty optional and an error text. ChooseFill builds
 * on both readers and reports the board, its source, what was discarded, and a list of placements
 * with a cell, a colour and a drop wave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/board/BoardText.h"
#include "game/board/LevelFlow.h"
#include "game/board/TapRules.h"
#include "tests/game/board/BoardPicture.h"
#include "tests/TestPaths.h"

using namespace board;

TEST(SavedBoard, ExactTextAndEmptyBoard) {
  EXPECT_EQ(WriteSavedBoard(Pic({"3", "1"})),
            R"([{"posX":0,"posY":0,"_color":1,"_box":0},{"posX":0,"posY":1,"_color":3,"_box":0}])");
  // An empty board becomes an empty text, not "[]"; the reader rejects both.
  EXPECT_EQ(WriteSavedBoard(Board()), "");
  // Scan order: column by column, rows upward.
  EXPECT_EQ(WriteSavedBoard(Pic({"2.", "01"})),
            R"([{"posX":0,"posY":0,"_color":0,"_box":0},{"posX":0,"posY":1,"_color":2,"_box":0},)"
            R"({"posX":1,"posY":0,"_color":1,"_box":0}])");
}

TEST(SavedBoard, RoundTripsBoardsWithHoles) {
  Rng rng(11);
  for (int n = 0; n < 100; ++n) {
    Board b = Board::Random(rng);
    // Int(0, 3) yields 0, 1 or 2, so about a third of the cells are cleared. The gaps may lie
    // under other bubbles, and reading must keep them because nothing settles here.
    for (int i = 0; i < kCells; ++i)
      if (rng.Int(0, 3) == 0) b.Clear(CellOf(i));
    // Such a board cannot make the round trip, since its empty text is refused by the reader.
    if (b.Count() == 0) continue;
    const auto back = ReadSavedBoard(WriteSavedBoard(b));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, b);
  }
  // Whitespace, any member order and a box marker are accepted; the marker is dropped.
  const auto spaced = ReadSavedBoard(" [ {\"_box\" : 1, \"_color\":2,\"posY\":7 ,\"posX\":7} ]\n");
  ASSERT_TRUE(spaced.has_value());
  EXPECT_EQ(spaced->At(7, 7), 2);
  EXPECT_EQ(spaced->Count(), 1);
}

TEST(SavedBoard, CorruptTextIsRejected) {
  // Each text should break one rule. Among those without a remark, 01 has a leading zero, which
  // JSON forbids, 99999999999 does not fit in 32 bits, and the last one ends in a comma before the
  // bracket.
  const char* const bad[] = {
      "",
      "[]",
      "not json",
      "{}",
      R"([{"posX":0,"posY":0,"_color":1,"_box":0})",                            // truncated
      R"([{"posX":0,"posY":0,"_color":1,"_box":0}]x)",                          // trailing text
      R"([{"posX":0,"posY":0,"_color":1}])",                                    // missing member
      R"([{"posX":0,"posY":0,"_color":1,"_box":0,"extra":1}])",                 // unknown member
      R"([{"posX":0,"posX":0,"_color":1,"_box":0}])",                           // member twice
      R"([{"posX":8,"posY":0,"_color":1,"_box":0}])",                           // outside the grid
      R"([{"posX":0,"posY":-1,"_color":1,"_box":0}])",
      R"([{"posX":0,"posY":0,"_color":5,"_box":0}])",                           // no such colour
      R"([{"posX":0,"posY":0,"_color":-1,"_box":0}])",
      R"([{"posX":0,"posY":0,"_color":1.0,"_box":0}])",                         // not an integer
      R"([{"posX":0,"posY":0,"_color":01,"_box":0}])",
      R"([{"posX":0,"posY":0,"_color":"1","_box":0}])",
      R"([{"posX":0,"posY":0,"_color":99999999999,"_box":0}])",
      R"([{"posX":0,"posY":0,"_color":1,"_box":0},{"posX":0,"posY":0,"_color":2,"_box":0}])",  // cell twice
      R"([[1,2]])",
      R"([{"posX":0,"posY":0,"_color":1,"_box":0},])",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(ReadSavedBoard(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(LevelLayout, ReadsEntriesInListOrder) {
  Rng rng(3);
  const Board full = Board::Random(rng);
  const auto layout = ReadLayout(WriteLayout(full));
  ASSERT_TRUE(layout.has_value());
  // Entry k of a written layout describes CellOf(k), so the list runs column by column with rows
  // upward.
  for (int k = 0; k < kCells; ++k) {
    EXPECT_EQ(MakeCell((*layout)[k].x, (*layout)[k].y), CellOf(k));
    EXPECT_EQ((*layout)[k].color, full.At(CellOf(k)));
  }
  std::string text = WriteLayout(Board::Filled(4));  // purple comes from the editor
  EXPECT_TRUE(ReadLayout(text).has_value());
  const std::string entry = R"({"x":0,"y":0,"color":1})";
  // Cutting at the last ",{" drops one entry and leaves 63. The next text removes the closing
  // bracket and appends an entry to reach 65.
  const std::string short63 = text.substr(0, text.rfind(",{")) + "]";
  const std::string long65 = text.substr(0, text.size() - 1) + "," + entry + "]";
  std::string twice = text;
  // Both replacements swap exactly 12 characters, so the list keeps its 64 entries. The count
  // cannot be the reason for the rejection, only the repeated cell (0,0) here and the column 8
  // below.
  twice.replace(twice.find(R"({"x":7,"y":7)"), 12, R"({"x":0,"y":0)");
  std::string outside = text;
  outside.replace(outside.find(R"({"x":7,"y":7)"), 12, R"({"x":8,"y":7)");
  for (const std::string& t : {short63, long65, twice, outside, std::string("[") + entry + "]", std::string("")}) {
    std::string error;
    EXPECT_FALSE(ReadLayout(t, &error).has_value()) << t.substr(0, 60);
    EXPECT_FALSE(error.empty());
  }
}

TEST(LevelLayout, AuthoredLevelsAreValidPlayableBoards) {
  const std::filesystem::path dir = std::filesystem::path(SourcePath("")) / "assets" / "levels";
  int files = 0;
  // Every entry of the directory is read as a layout, so a file of another kind placed there fails
  // the test.
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(f.path().filename().string());
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto layout = ReadLayout(text.str(), &error);
    ASSERT_TRUE(layout.has_value()) << error;
    Rng rng(1);
    const Fill fill = ChooseFill("", text.str(), 1, rng);
    ASSERT_EQ(fill.kind, FillKind::Layout);
    EXPECT_EQ(fill.board.Count(), kCells);
    // Playable means that at least one pair of equal neighbours exists at the start.
    EXPECT_FALSE(fill.board.IsOver());
    for (int i = 0; i < kCells; ++i) EXPECT_LT(fill.board.At(CellOf(i)), kBoardColours);
    ++files;
  }
  // Without this an empty directory would pass, because the loop would check nothing.
  EXPECT_GE(files, 1);
}

TEST(BoardFill, ChoosesSavedThenLayoutThenRandomThenOneColour) {
  Rng rng(9);
  const std::string layout = WriteLayout(Board::Filled(2));
  // Ten saved bubbles come back exactly; the layout is not used.
  const Board ten = Pic({"2", "30", "0123", "012"});
  Fill fill = ChooseFill(WriteSavedBoard(ten), layout, 4, rng);
  EXPECT_EQ(fill.kind, FillKind::Saved);
  EXPECT_EQ(fill.board, ten);
  ASSERT_EQ(fill.placements.size(), 10);
  EXPECT_EQ(fill.placements[0], (Placement{MakeCell(0, 0), 0, 1}));
  // For a saved board the wave comes from the cell: column 3 + row 1 + 1 = 5. The place in the
  // list, 9, would give 1 + 1 + 1 = 3. This bubble has a gap under it and still stays in row 1.
  EXPECT_EQ(fill.placements[9], (Placement{MakeCell(3, 1), 3, 5}));

  // An unreadable saved board is discarded and the next case applies.
  fill = ChooseFill("[{\"posX\":9}", layout, 4, rng);
  // A bad saved text is not fatal: the fill carries the flag and the error along with the board
  // from the layout.
  EXPECT_TRUE(fill.savedDiscarded);
  EXPECT_FALSE(fill.error.empty());
  EXPECT_EQ(fill.kind, FillKind::Layout);
  EXPECT_EQ(fill.board, Board::Filled(2));

  fill = ChooseFill("", std::nullopt, 3, rng);
  EXPECT_EQ(fill.kind, FillKind::Random);
  std::set<int> colours;
  for (int i = 0; i < kCells; ++i) colours.insert(fill.board.At(CellOf(i)));
  // The set must match exactly, so colour 4 may not turn up in a random fill even though a layout
  // may contain it.
  EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));

  fill = ChooseFill("", "[1,2]", 0, rng);
  // With the layout refused as well, the 0 passed as third argument leads to the one-colour board,
  // where 3 above led to a random one.
  EXPECT_TRUE(fill.layoutDiscarded);
  EXPECT_EQ(fill.kind, FillKind::FirstLevel);
  EXPECT_EQ(fill.board, Board::Filled(1));
  EXPECT_EQ(fill.placements.size(), 64);
  TapRules rules(fill.board);
  EXPECT_TRUE(rules.Tap(MakeCell(0, 0), DownType::Elimination).pop.settle.over);
}

TEST(BoardFill, LayoutDropsInAsADiagonalWave) {
  // The entries are listed column by column but placed at their own cells: here every column reversed.
  std::string text = "[";
  // Entry k names column k / 8 and row 7 - k % 8, so its place in the list and its cell disagree
  // on purpose.
  for (int k = 0; k < kCells; ++k)
    text += (k ? "," : "") + std::string("{\"x\":") + std::to_string(k / 8) + ",\"y\":" + std::to_string(7 - k % 8) +
            ",\"color\":" + std::to_string(k % 4) + "}";
  text += "]";
  Rng rng(1);
  const Fill fill = ChooseFill("", text, 2, rng);
  ASSERT_EQ(fill.kind, FillKind::Layout);
  EXPECT_EQ(fill.placements[0], (Placement{MakeCell(0, 7), 0, 1}));    // 0.02 s
  EXPECT_EQ(fill.placements[7].wave, 8);                               // entry (0, 7): 0.16 s
  EXPECT_EQ(fill.placements[56].wave, 8);                              // entry (7, 0): 0.16 s
  // Here the wave follows the place in the list, k / 8 + k % 8 + 1, which is 7 + 7 + 1 = 15 for
  // entry 63. Its cell (7,0) would give only 8, so the two ways of counting cannot be confused.
  EXPECT_EQ(fill.placements[63], (Placement{MakeCell(7, 0), 3, 15}));  // 0.30 s
  EXPECT_EQ(fill.board.At(0, 7), 0);
}
