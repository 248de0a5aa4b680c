// THexUndoStorage: the editor's undo history as variable-length records in one
// memory stream, newest last, with a one-level redo step.
//
// Record layout (little-endian, packed): Length (32), Flags (16), CaretPos (32),
// Pos (32), Count (32), ReplCount (32), Translation (8), saved bytes (N >= 1), an
// optional selection block (SelFirst, SelLast, SelAnchor, 32 each), Length (32)
// again; so Length = N + 27, or N + 39 with the selection block.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "vcl/streams.h"

namespace ostrel {

class TCustomHexEditor;

enum THexUndoKind : uint8_t {
  ukChangeByte = 0, ukRemoveData = 1, ukInsertBuffer = 2, ukReplaceSelection = 3,
  ukAppendBuffer = 4, ukInsertNibble = 5, ukDeleteNibble = 6, ukConvert = 7, ukMultiple = 8
};

// Flag bits of a record besides its kind bit.
enum : uint16_t {
  ufByteModified = 1u << 9,     // kind 0: the byte at Pos was marked modified
  ufModified = 1u << 10,        // the editor's Modified was set
  ufSecondDigit = 1u << 11,     // the caret was on the second hex digit
  ufInCharPane = 1u << 12,      // the caret was in the character pane
  ufHasSelection = 1u << 13,    // a selection block follows the saved bytes
  ufInsertMode = 1u << 14       // the editor's insert flag was set
};

inline constexpr int kUndoHeaderSize = 23;   // up to the first saved byte
inline constexpr int kUndoMinRecord = 28;    // one saved byte, no selection
inline constexpr int kUndoSelectionSize = 12;

// "Change Byte", "Remove Data", ...; empty for kinds outside 0..8.
const char* UndoKindDescription(int kind);

class THexUndoStorage : public THexMemoryStream {
 public:
  explicit THexUndoStorage(TCustomHexEditor& editor);
  ~THexUndoStorage() override;

  // A size below 24 bytes leaves no usable record: Count becomes 0.
  void SetSize(int64_t newSize) override;

  int32_t Count() const { return count_; }
  // For tools that rebuild a stream by hand.
  void SetCount(int32_t count) { count_ = count; }
  const std::string& Description() const { return description_; }
  const std::string& RedoDescription() const { return redoDescription_; }
  bool CanUndo() const { return count_ > 0 && CurrentSize() > 0; }
  bool CanRedo() const { return redo_ != nullptr; }

  // Appends the record of an edit about to happen (the data is still unchanged).
  void AddEntry(int kind, int32_t pos, int32_t count, int32_t replCount,
                const std::string& description);
  void Undo();
  void Redo();
  // Empties the stream; with `withRedo` also drops the redo step.
  void Reset(bool withRedo);
  void ClearRedo();

 private:
  struct Record;
  struct Snapshot;
  // A bookmark that stood on bytes an edit removed: shifting cannot bring it
  // back, so the record keeps where it stood.
  struct RemovedBookmark {
    int Slot;
    int32_t Position;
    uint8_t CharPane;
  };
  using RemovedBookmarks = std::vector<RemovedBookmark>;

  // The bookmarks on the bytes an edit of `kind` removes, which are then dropped
  // when they lie beyond `sizeAfter`.
  RemovedBookmarks TakeRemovedBookmarks(int kind, int32_t pos, int32_t count, int32_t replCount,
                                        int64_t sizeAfter);
  // The newest record's removed bookmarks; null when they are not known.
  const RemovedBookmarks* NewestRemovedBookmarks() const;
  void RestoreRemovedBookmarks(const RemovedBookmarks* removed);

  void TrimToMaxUndo(int32_t newest);
  bool ReadNewest(Record& record);
  bool RecordFits(const Record& record) const;
  Snapshot* TakeSnapshot(const Record& record);
  void ApplyUndo(const Record& record);
  void RestoreState(const Record& record);
  void RestoreCaret(uint16_t flags, int32_t caretPos);
  void RemoveNewest(const Record& record);
  void ApplyRedo(const Snapshot& snapshot);

  TCustomHexEditor& editor_;
  int32_t count_ = 0;
  std::string description_;
  Snapshot* redo_ = nullptr;
  uint8_t* redoBuffer_ = nullptr;
  int32_t redoBufferSize_ = 0;
  std::string redoDescription_;
  // One list per record, oldest first, while they stay in step with the records.
  std::deque<RemovedBookmarks> removedBookmarks_;
  RemovedBookmarks redoRemovedBookmarks_;
};

}  // namespace ostrel
