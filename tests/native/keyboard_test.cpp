// Keys and typing as the window delivers them: the mode and delete keys, the key
// commands and what is left to the grid, typing into both panes under each mode
// and translation, and the keys the editor asks the dialog manager for.
#include <gtest/gtest.h>

#include <vector>

#include "input_fixture.h"
#include "platform/window_messages.h"

namespace ostrel::testing {
namespace {

using namespace platform;

class KeyboardTest : public InputTest {};

TEST_F(KeyboardTest, InsertSwitchesTheModeWhereItIsAllowed) {
  SetData(editor, Sequence(32));
  EXPECT_EQ(Press(VK_Insert), 0);
  EXPECT_TRUE(editor.InsertMode());
  EXPECT_EQ(editor.RowCount(), 5);  // the append position got its row
  Press(VK_Insert);
  EXPECT_FALSE(editor.InsertMode());
  editor.SetNoSizeChange(true);
  EXPECT_EQ(Press(VK_Insert), 0);  // used, and refused silently
  EXPECT_FALSE(editor.InsertMode());
}

TEST_F(KeyboardTest, BackspaceDeletesInInsertModeAndMovesBackInOverwriteMode) {
  SetData(editor, Sequence(10));
  At(4);
  Press(VK_Back);  // overwrite mode: only Left
  EXPECT_EQ(DataOf(editor), Sequence(10));
  EXPECT_EQ(CaretCellPos(), 3);
  EXPECT_TRUE(OnSecondNibble());

  editor.SetInsertMode(true);
  At(4);
  EXPECT_EQ(Press(VK_Back), 0);
  EXPECT_EQ(DataOf(editor), (Bytes{0, 1, 2, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(CaretCellPos(), 3);

  // Over a selection: the selection and the byte before it.
  editor.SetSelStart(4);
  editor.SetSelEnd(6);
  Press(VK_Back);
  EXPECT_EQ(DataOf(editor), (Bytes{0, 1, 2, 8, 9}));
}

TEST_F(KeyboardTest, DeleteByModeSelectionAndCtrl) {
  struct Case {
    const char* name;
    bool insert;
    bool select;  // bytes 2..4
    TShiftState shift;
    bool readOnly;
    Bytes expected;
  };
  const Case cases[] = {
      {"overwrite: nothing", false, false, 0, false, Sequence(8)},
      {"overwrite, selection: nothing", false, true, 0, false, Sequence(8)},
      {"overwrite, Ctrl: the byte", false, false, ssCtrl, false, {0, 1, 3, 4, 5, 6, 7}},
      {"overwrite, Ctrl, selection: the selection", false, true, ssCtrl, false, {0, 1, 5, 6, 7}},
      {"insert: the byte", true, false, 0, false, {0, 1, 3, 4, 5, 6, 7}},
      {"insert, selection: the selection", true, true, 0, false, {0, 1, 5, 6, 7}},
      {"read-only view: nothing", false, false, ssCtrl, true, Sequence(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetData(editor, Sequence(8));
    editor.SetReadOnlyView(c.readOnly);
    editor.SetInsertMode(c.insert);
    At(2);
    if (c.select) editor.SetSelEnd(4);
    Press(VK_Delete, c.shift);
    EXPECT_EQ(DataOf(editor), c.expected);
    editor.SetReadOnlyView(false);
    editor.SetInsertMode(false);
  }
}

TEST_F(KeyboardTest, OnlyKeysLeftToTheGridReachOnKeyDown) {
  SetData(editor, Sequence(100));
  std::vector<int> seen;
  editor.OnKeyDown = [&](TObject* sender, int& key, TShiftState) {
    EXPECT_EQ(sender, &editor);
    seen.push_back(key);
  };
  At(40);
  EXPECT_EQ(Press(VK_Right), 0);
  EXPECT_EQ(Press(VK_Down), 0);
  EXPECT_EQ(Press('7', ssCtrl), '7');  // an unset bookmark
  EXPECT_EQ(Press('Q'), 'Q');
  EXPECT_EQ(seen, (std::vector<int>{'7', 'Q'}));
}

TEST_F(KeyboardTest, CtrlLeftMovesAPageOfColumnsLeftAsAGridDoes) {
  SetData(editor, Sequence(100));
  At(40, true);
  EXPECT_NE(Press(VK_Left, ssCtrl), 0);  // left to the grid, which moves the caret
  // The whole row fits the view: a page of columns reaches the row's first cell.
  EXPECT_EQ(editor.Current(), (TGridCoord{2, editor.RowOfPosition(40)}));
}

TEST_F(KeyboardTest, PageKeysKeepTheCaretInView) {
  SetData(editor, Bytes(64 * 1024));
  At(0);
  int32_t visible = editor.VisibleRowCount();
  for (int i = 0; i < 3; ++i) Press(VK_Next);
  EXPECT_EQ(editor.Row(), 2 + 3 * (visible - 1));
  platform::Rect r = editor.CellRect(editor.Col(), editor.Row());
  ASSERT_FALSE(r.Empty());
  EXPECT_EQ(window.CaretPos(), (Point{r.Left, r.Top}));
  Press(VK_Prior);
  EXPECT_EQ(editor.Row(), 2 + 2 * (visible - 1));
  EXPECT_FALSE(editor.CellRect(editor.Col(), editor.Row()).Empty());
}

// Only Alt with a code on the numeric keypad (no leading zero: an OEM code) makes
// the next character an OEM code; Alt alone (Alt and the wheel), Alt+Tab back to
// the page and Alt+0 and a code (an ANSI code) do not.
TEST_F(KeyboardTest, AnOemCodeIsPendingOnlyAfterAltAndAKeypadCode) {
  constexpr int kNumpad0 = 0x60;
  struct Case {
    const char* what;
    std::vector<int> held;  // pressed and released while Alt is held
    bool pending;
  } cases[] = {
      {"Alt alone", {}, false},
      {"Alt+Tab", {VK_Tab}, false},
      {"Alt+1 on the main keys", {'1'}, false},
      {"Alt+130 on the keypad", {kNumpad0 + 1, kNumpad0 + 3, kNumpad0}, true},
      {"Alt+21 on the keypad", {kNumpad0 + 2, kNumpad0 + 1}, true},
      {"Alt+0233 on the keypad", {kNumpad0, kNumpad0 + 2, kNumpad0 + 3, kNumpad0 + 3}, false},
      {"Alt+1, Tab, 2 on the keypad", {kNumpad0 + 1, VK_Tab, kNumpad0 + 2}, true},
      {"Alt+1, Tab", {kNumpad0 + 1, VK_Tab}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int key = VK_Menu;
    editor.KeyDown(key, ssAlt);
    for (int held : c.held) {
      key = held;
      editor.KeyDown(key, ssAlt);
      key = held;
      editor.KeyUp(key, ssAlt);
      key = VK_Menu;
      editor.KeyDown(key, ssAlt);  // Alt repeats while held
    }
    key = VK_Menu;
    editor.KeyUp(key, 0);
    EXPECT_EQ(editor.OemCodePending(), c.pending);
    key = 'A';
    editor.KeyUp(key, 0);  // any other key ends it
    EXPECT_FALSE(editor.OemCodePending());
  }
}

TEST_F(KeyboardTest, DialogCodeAsksForArrowsCharsAllKeysAndTabsWhenWanted) {
  intptr_t result = 0;
  ASSERT_TRUE(editor.WindowMessage(kWmGetDlgCode, 0, 0, result));
  EXPECT_EQ(result, kDlgcWantArrows | kDlgcWantChars | kDlgcWantAllKeys | kDlgcWantTab);
  editor.SetWantTabs(false);
  editor.WindowMessage(kWmGetDlgCode, 0, 0, result);
  EXPECT_EQ(result, kDlgcWantArrows | kDlgcWantChars | kDlgcWantAllKeys);
}

// ---- typing ---------------------------------------------------------------------------

struct TypingCase {
  const char* name;
  bool insert;
  bool swapNibbles;
  bool inChar;
  int32_t at;
  std::string keys;
  Bytes expected;       // of the data Sequence(10)
  int32_t caretAfter;   // position of the caret cell
  bool secondNibble;    // caret on the second nibble afterwards
};

class TypingTest : public InputTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, WritesTheBytesAndMovesOn) {
  const TypingCase& c = GetParam();
  SetData(editor, Sequence(10));
  editor.SetSwapNibbles(c.swapNibbles);
  editor.SetInsertMode(c.insert);
  At(c.at, c.inChar);
  Type(c.keys);
  EXPECT_EQ(DataOf(editor), c.expected);
  EXPECT_EQ(CaretCellPos(), c.caretAfter);
  EXPECT_EQ(OnSecondNibble(), c.secondNibble);
  EXPECT_EQ(editor.InCharPane(), c.inChar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingTest,
    ::testing::Values(
        TypingCase{"overwrite_two_digits", false, false, false, 7, "41",
                   {0, 1, 2, 3, 4, 5, 6, 0x41, 8, 9}, 8, false},
        TypingCase{"overwrite_swapped", false, true, false, 7, "41",
                   {0, 1, 2, 3, 4, 5, 6, 0x14, 8, 9}, 8, false},
        TypingCase{"overwrite_one_digit_lower_case", false, false, false, 2, "c",
                   {0, 1, 0xC2, 3, 4, 5, 6, 7, 8, 9}, 2, true},
        TypingCase{"insert_one_digit", true, false, false, 3, "4",
                   {0, 1, 2, 0x40, 3, 4, 5, 6, 7, 8, 9}, 3, true},
        TypingCase{"insert_two_digits", true, false, false, 3, "41",
                   {0, 1, 2, 0x41, 3, 4, 5, 6, 7, 8, 9}, 4, false},
        TypingCase{"insert_swapped", true, true, false, 3, "41",
                   {0, 1, 2, 0x14, 3, 4, 5, 6, 7, 8, 9}, 4, false},
        TypingCase{"insert_at_the_append_position", true, false, false, 10, "AB",
                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xAB}, 11, false},
        TypingCase{"char_overwrite", false, false, true, 1, "Hi",
                   {0, 'H', 'i', 3, 4, 5, 6, 7, 8, 9}, 3, false},
        TypingCase{"char_insert", true, false, true, 1, "Hi",
                   {0, 'H', 'i', 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, false},
        TypingCase{"char_append", true, false, true, 10, "Z",
                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 'Z'}, 11, false},
        TypingCase{"overwrite_stops_at_the_last_byte", false, false, true, 9, "xy",
                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 'y'}, 9, false},
        TypingCase{"control_characters_ignored", false, false, true, 1, "\t\r",
                   Sequence(10), 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, TypingIntoEmptyDataInInsertModeAppends) {
  SetData(editor, {});
  editor.SetInsertMode(true);
  Type("5");
  EXPECT_EQ(DataOf(editor), (Bytes{0x50}));
  Type("a");
  EXPECT_EQ(DataOf(editor), (Bytes{0x5A}));
  EXPECT_EQ(CaretCellPos(), 1);
}

// An upper-case hex digit is typed with Shift held: the caret moves on from it
// as a plain Right, selecting nothing, so the next digit does not replace it.
TEST_F(KeyboardTest, ADigitTypedWithShiftHeldSelectsNothing) {
  for (bool insert : {true, false}) {
    SCOPED_TRACE(insert);
    SetData(editor, Sequence(4));
    editor.SetInsertMode(insert);
    At(0);
    Type("4");
    Hold(VK_Shift, true);
    Press(VK_Shift, ssShift);
    Type("F");
    Hold(VK_Shift, false);
    EXPECT_EQ(editor.SelAnchor(), -1);
    Type("73");
    EXPECT_EQ(DataOf(editor), insert ? (Bytes{0x4F, 0x73, 0, 1, 2, 3}) : (Bytes{0x4F, 0x73, 2, 3}));
  }
}

TEST_F(KeyboardTest, TypingInOverwriteModeOnEmptyDataDoesNothing) {
  SetData(editor, {});
  int invalid = 0;
  editor.OnInvalidKey = [&](TObject*) { ++invalid; };
  Type("5x");
  EXPECT_EQ(editor.DataSize(), 0);
  EXPECT_EQ(invalid, 0);
}

TEST_F(KeyboardTest, TypingReplacesTheSelectionInInsertMode) {
  SetData(editor, Sequence(10));
  editor.SetInsertMode(true);
  At(2, true);
  editor.SetSelEnd(5);
  Type("Q");
  EXPECT_EQ(DataOf(editor), (Bytes{0, 1, 'Q', 6, 7, 8, 9}));
  At(2);
  editor.SetSelEnd(3);
  Type("7");
  EXPECT_EQ(DataOf(editor), (Bytes{0, 1, 0x70, 7, 8, 9}));
}

TEST_F(KeyboardTest, RejectedCharactersFireOnInvalidKeyAndChangeNothing) {
  SetData(editor, Sequence(10));
  int invalid = 0;
  editor.OnInvalidKey = [&](TObject* sender) {
    EXPECT_EQ(sender, &editor);
    ++invalid;
  };
  At(2);
  Type("g");  // not a hex digit
  EXPECT_EQ(invalid, 1);
  editor.SetTranslation(tkDos8);
  At(2, true);
  Type("\xA7");  // the section sign is 0x15 in the DOS character set: no data byte
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(DataOf(editor), Sequence(10));
  editor.SetReadOnlyView(true);
  Type("g");  // ignored without an event
  EXPECT_EQ(invalid, 2);
  EXPECT_EQ(DataOf(editor), Sequence(10));
}

TEST_F(KeyboardTest, ACharacterTypedAsAnAltKeypadCodeIsTakenFromTheOemSet) {
  SetData(editor, Sequence(10));
  At(2, true);
  // Alt+21 on the keypad: the system hands over the section sign of the ANSI set.
  int key = VK_Menu;
  editor.KeyDown(key, ssAlt);
  for (int digit : {0x62, 0x61}) {
    key = digit;
    editor.KeyDown(key, ssAlt);
    key = digit;
    editor.KeyUp(key, ssAlt);
  }
  key = VK_Menu;
  editor.KeyUp(key, 0);
  Type("\xA7");
  EXPECT_EQ(editor.Data(2), 0x15);  // the code typed, accepted although below 0x20
  EXPECT_FALSE(editor.OemCodePending());
  Type("\xA7");  // typed as it is: its ANSI byte under tkAsIs
  EXPECT_EQ(editor.Data(3), 0xA7);
  // After Alt alone (Alt and the wheel, Alt+Tab) a character is a character.
  key = VK_Menu;
  editor.KeyDown(key, ssAlt);
  editor.KeyUp(key, 0);
  Type("\xE9");
  EXPECT_EQ(editor.Data(4), 0xE9);
}

TEST_F(KeyboardTest, OnKeyPressMayChangeTheCharacter) {
  SetData(editor, Sequence(10));
  editor.OnKeyPress = [](TObject*, char& key) {
    if (key == 'x') key = 'F';
  };
  At(0);
  Type("xx");
  EXPECT_EQ(editor.Data(0), 0xFF);
}

}  // namespace
}  // namespace ostrel::testing
