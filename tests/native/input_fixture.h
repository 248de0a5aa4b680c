// Test helpers for the editor's input: an extended editor in a recording window
// with the handlers the window would call made reachable, scripted physical key
// state, and points in the middle of cells.
#pragma once
#include <gtest/gtest.h>

#include "hex_editor_fixture.h"
#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel::testing {

// The window's handlers, public for the tests.
class InputEditor : public THexEditorEx {
 public:
  using TCustomGrid::DoMouseWheel;
  using TCustomHexEditor::DoEnter;
  using TCustomHexEditor::DoExit;
  using TCustomHexEditor::KeyDown;
  using TCustomHexEditor::KeyPress;
  using TCustomHexEditor::KeyUp;
  using TCustomHexEditor::Resize;
  using TCustomHexEditor::ScrollBarMessage;
  using TCustomHexEditor::WindowMessage;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    platform::headless::Scripted().Reset();
#endif
    window.SetClientRect({0, 0, 800, 600});
    window.SetFocused(true);
    editor.AttachWindow(&window);
    editor.DoEnter();  // as the window reports the focus: the caret is built
    window.ClearRecords();
  }
  void TearDown() override {
#ifndef _WIN32
    platform::headless::Scripted().Reset();
#endif
    editor.AttachWindow(nullptr);
  }

  // A key press as the window delivers it; answers the key as the editor left it
  // (0 when it used the key).
  int Press(int key, TShiftState shift = 0) {
    editor.KeyDown(key, shift);
    return key;
  }
  void Type(const std::string& text) {
    for (char c : text) editor.KeyPress(c);
  }
  void Hold(int virtualKey, bool down) {
#ifndef _WIN32
    platform::headless::Scripted().SetKeyDown(virtualKey, down);
#else
    (void)virtualKey;
    (void)down;
#endif
  }

  // The caret onto a byte, in a pane, optionally on its second nibble.
  void At(int32_t position, bool inChar = false, bool secondNibble = false) {
    TGridCoord cell = editor.CellAtPosition(position, inChar);
    editor.MoveCaret(cell.X + (secondNibble ? 1 : 0), cell.Y);
  }
  int32_t CaretCellPos() { return editor.PositionAtCell(editor.Col(), editor.Row()); }
  bool OnSecondNibble() { return !editor.InCharPane() && editor.Col() % 2 == 1; }
  // The middle of a cell in client pixels.
  platform::Point Middle(int32_t col, int32_t row) {
    platform::Rect r = editor.CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  platform::Point MiddleOf(int32_t position, bool inChar = false) {
    TGridCoord cell = editor.CellAtPosition(position, inChar);
    return Middle(cell.X, cell.Y);
  }

  platform::headless::RecordingWindow window;
  InputEditor editor;
};

}  // namespace ostrel::testing
