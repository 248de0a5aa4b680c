// Shared test helpers for the editor engine: an editor in a recording window with
// scripted input state, and quick ways to give it data and read it back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hexeditor/custom_hex_editor.h"
#include "platform/headless/recording_window.h"
#ifndef _WIN32
#include "platform/headless/headless_system.h"
#endif

namespace ostrel::testing {

using Bytes = std::vector<uint8_t>;

inline Bytes Sequence(int n, int start = 0) {
  Bytes b(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(start + i);
  return b;
}

inline Bytes DataOf(const TCustomHexEditor& e) {
  const uint8_t* p = e.DataPointer();
  return p ? Bytes(p, p + e.DataSize()) : Bytes();
}

// Replaces the data without undo, as a load does: unmodified, caret on the first cell.
// Whether the caret stands on a cell that shows a byte of data of `size` bytes,
// at most `last`, or on the append position's first nibble or character.
inline ::testing::AssertionResult CaretOnAValidCell(TCustomHexEditor& e, int32_t size,
                                                    int32_t last) {
  const int32_t col = e.Col(), row = e.Row(), hexCols = e.HexColumnCount();
  auto where = [&] { return ::testing::Message() << "caret at (" << col << ", " << row << ")"; };
  if (col < 2 || col >= e.ColCount() || col == hexCols + 2 || row < 2) {
    return ::testing::AssertionFailure() << where() << ": not a data cell";
  }
  const int32_t p = e.PositionAtCell(col, row);
  if (p > last) return ::testing::AssertionFailure() << where() << ": position " << p;
  if (p == size && size > 0 && col < hexCols + 2 && col % 2 != 0) {
    return ::testing::AssertionFailure() << where() << ": second nibble of the append position";
  }
  return ::testing::AssertionSuccess();
}

inline void SetData(TCustomHexEditor& e, const Bytes& bytes) {
  e.NewFile("test.bin");
  if (!bytes.empty()) e.InsertBytes(bytes.data(), static_cast<int32_t>(bytes.size()), 0);
  e.ResetUndo();
  e.SetModified(false);
  e.MoveCaret(2, 2);
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    platform::headless::Scripted().Reset();  // under Windows the real key state holds
#endif
    window.SetClientRect({0, 0, 800, 600});
    editor.AttachWindow(&window);
    window.ClearRecords();
  }
  void TearDown() override { editor.AttachWindow(nullptr); }

  // The position the caret cell shows, unclamped.
  int32_t CaretCellPos() { return editor.PositionAtCell(editor.Col(), editor.Row()); }

  platform::headless::RecordingWindow window;
  TCustomHexEditor editor;
};

}  // namespace ostrel::testing
