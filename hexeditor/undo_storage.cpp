// THexUndoStorage: recording, trimming, undoing and redoing edit records. Every
// record is checked against the stream and the data before it is used, so that a
// damaged stream is treated as empty instead of being read or applied out of bounds.
#include "hexeditor/undo_storage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "hexeditor/custom_hex_editor.h"
#include "vcl/exceptions.h"

namespace ostrel {

namespace {

constexpr int64_t kMaxData = std::numeric_limits<int32_t>::max();

const char* const kDescriptions[] = {
    "Change Byte",     "Remove Data",   "Insert Buffer", "Replace Selection",    "Append Buffer",
    "Insert Nibble",   "Delete Nibble", "Convert",       "Multiple Modification"};

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t Get32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<int32_t>(v);
}

// The record's kind: the lowest of bits 0..8 set in its flags, -1 when none is.
int KindOf(uint16_t flags) {
  for (int k = 0; k <= 8; ++k)
    if (flags & (1u << k)) return k;
  return -1;
}

// The caret's position and the state flags an undo record and a redo snapshot both
// keep: the caret's digit and pane, the insert flag and Modified.
uint16_t StateFlags(TCustomHexEditor& e, int32_t& caret) {
  caret = e.PositionAtCell(e.Col(), e.Row());
  bool inChar = e.Col() > e.HexColumnCount() + 2;
  uint16_t flags = 0;
  if (!inChar && e.Col() != e.CellAtPosition(caret, false).X) flags |= ufSecondDigit;
  if (inChar) flags |= ufInCharPane;
  if (e.InsertFlag()) flags |= ufInsertMode;
  if (e.Modified()) flags |= ufModified;
  return flags;
}

}  // namespace

const char* UndoKindDescription(int kind) {
  return kind >= 0 && kind <= 8 ? kDescriptions[kind] : "";
}

// A record as read from the stream; Saved points into the stream's memory.
struct THexUndoStorage::Record {
  int64_t Start = 0;   // offset of the leading Length
  int32_t Length = 0;
  uint16_t Flags = 0;
  int Kind = -1;
  int32_t CaretPos = 0, Pos = 0, Count = 0, ReplCount = 0;
  uint8_t Translation = 0;
  const uint8_t* Saved = nullptr;
  int32_t SavedLength = 0;
  int32_t SelFirst = -1, SelLast = -1, SelAnchor = -1;
};

// The state an undo is about to overwrite, kept for one redo.
struct THexUndoStorage::Snapshot {
  uint16_t Flags = 0;
  int Kind = 0;
  int32_t CaretPos = 0, Pos = 0, Count = 0, ReplCount = 0;
  uint8_t Translation = 0;
  uint8_t* Bytes = nullptr;
  int32_t ByteCount = 0;
  THexBookmarks Bookmarks{};
  int32_t SelFirst = -1, SelLast = -1, SelAnchor = -1;
  ~Snapshot() { std::free(Bytes); }
};

THexUndoStorage::THexUndoStorage(TCustomHexEditor& editor) : editor_(editor) { Reset(true); }

THexUndoStorage::~THexUndoStorage() { Reset(true); }

void THexUndoStorage::SetSize(int64_t newSize) {
  THexMemoryStream::SetSize(newSize);
  if (newSize < 24) {
    count_ = 0;
    removedBookmarks_.clear();
  }
}

void THexUndoStorage::Reset(bool withRedo) {
  SetSize(0);
  count_ = 0;
  removedBookmarks_.clear();
  description_.clear();
  if (withRedo) ClearRedo();
}

void THexUndoStorage::ClearRedo() {
  delete redo_;
  redo_ = nullptr;
  std::free(redoBuffer_);
  redoBuffer_ = nullptr;
  redoBufferSize_ = 0;
  redoDescription_.clear();
  redoRemovedBookmarks_.clear();
}

// ---- recording -----------------------------------------------------------------------

// Drops the oldest records while the ones before the newest exceed MaxUndo (so
// the stream may exceed it by the newest record). Each dropped record is one move
// of the rest of the stream to its front.
void THexUndoStorage::TrimToMaxUndo(int32_t newest) {
  while (editor_.MaxUndo() > 0 && count_ > 1 && CurrentSize() - newest > editor_.MaxUndo()) {
    int64_t size = CurrentSize();
    int32_t length = Get32(Memory());
    if (length < 24 || length > size - newest) {
      // The older records cannot be read: only the newest stays.
      std::memmove(Memory(), Memory() + size - newest, static_cast<size_t>(newest));
      RemovedBookmarks last = removedBookmarks_.empty() ? RemovedBookmarks() : removedBookmarks_.back();
      SetSize(newest);
      count_ = 1;
      removedBookmarks_.assign(1, last);
      return;
    }
    std::memmove(Memory(), Memory() + length, static_cast<size_t>(size - length));
    SetSize(size - length);
    --count_;
    if (!removedBookmarks_.empty()) removedBookmarks_.pop_front();
  }
}

void THexUndoStorage::AddEntry(int kind, int32_t pos, int32_t count, int32_t replCount,
                               const std::string& description) {
  TCustomHexEditor& e = editor_;
  const std::string text = description.empty() ? UndoKindDescription(kind) : description;

  // What the record saves, and the size of the data once the edit is done (so that
  // bookmarks moved by a growing edit are not dropped for lying beyond the old end).
  const uint8_t* saved = nullptr;
  int32_t savedLength = 1;
  uint8_t savedByte = 0;
  std::string label;
  int64_t sizeAfter = e.DataSize();
  switch (kind) {
    case ukChangeByte:
      if (pos >= 0 && pos < e.DataSize()) savedByte = e.DataStream().Memory()[pos];
      saved = &savedByte;
      break;
    case ukRemoveData:
      savedLength = count;
      sizeAfter -= count;
      break;
    case ukReplaceSelection:
      savedLength = replCount;
      sizeAfter += int64_t{count} - replCount;
      break;
    case ukInsertBuffer:
      sizeAfter += count;
      saved = &savedByte;
      break;
    case ukMultiple:
      label = text.substr(0, 255);
      savedLength = static_cast<int32_t>(label.size()) + 1;
      break;
    default:
      saved = &savedByte;
      break;
  }
  if (kind == ukRemoveData || kind == ukReplaceSelection) {
    int64_t end = int64_t{pos} + savedLength;
    if (pos < 0 || savedLength < 0 || end > e.DataSize()) savedLength = 0;  // nothing readable
    if (savedLength > 0) saved = e.DataStream().Memory() + pos;
    if (savedLength == 0) {
      savedLength = 1;  // a record always holds one byte at least
      saved = &savedByte;
    }
  }

  int32_t caret = 0;
  uint16_t flags = static_cast<uint16_t>((1u << kind) | StateFlags(e, caret));
  bool hasSelection = e.SelAnchor() >= 0;
  if (hasSelection) flags |= ufHasSelection;
  if (kind == ukChangeByte && e.IsByteModified(pos)) flags |= ufByteModified;

  int64_t length = int64_t{kUndoHeaderSize} + savedLength + (hasSelection ? kUndoSelectionSize : 0) + 4;
  if (length > kMaxData) throw EOutOfMemory("Out of memory");
  int64_t start = CurrentSize();
  // The room comes first: when memory runs out, the history, its redo step and its
  // description stay as they were.
  ReserveFor(start + length);
  ClearRedo();
  description_ = text;
  SetSize(start + length);
  uint8_t* p = Memory() + start;
  Put32(p, static_cast<int32_t>(length));
  Put16(p + 4, flags);
  Put32(p + 6, caret);
  Put32(p + 10, pos);
  Put32(p + 14, count);
  Put32(p + 18, replCount);
  p[22] = e.Translation();
  uint8_t* s = p + kUndoHeaderSize;
  if (kind == ukMultiple) {
    s[0] = static_cast<uint8_t>(label.size());
    std::memcpy(s + 1, label.data(), label.size());
  } else {
    std::memcpy(s, saved, static_cast<size_t>(savedLength));
  }
  s += savedLength;
  if (hasSelection) {
    Put32(s, e.SelFirst());
    Put32(s + 4, e.SelLast());
    Put32(s + 8, e.SelAnchor());
    s += kUndoSelectionSize;
  }
  Put32(s, static_cast<int32_t>(length));
  ++count_;
  if (removedBookmarks_.size() + 1 == static_cast<size_t>(count_))
    removedBookmarks_.push_back(TakeRemovedBookmarks(kind, pos, count, replCount, sizeAfter));
  else
    removedBookmarks_.clear();  // out of step with the records: not used any more
  TrimToMaxUndo(static_cast<int32_t>(length));
  SetPosition(CurrentSize());

  switch (kind) {
    case ukRemoveData:
      e.ShiftBookmarksWithin(int64_t{pos} + count, -int64_t{count}, sizeAfter);
      break;
    case ukInsertBuffer:
      e.ShiftBookmarksWithin(pos, count, sizeAfter);
      break;
    case ukReplaceSelection:
      // Bookmarks behind the replaced bytes follow them.
      e.ShiftBookmarksWithin(int64_t{pos} + replCount, int64_t{count} - replCount, sizeAfter);
      break;
    default:
      break;
  }
  e.InvalidateDataSize();
}

THexUndoStorage::RemovedBookmarks THexUndoStorage::TakeRemovedBookmarks(
    int kind, int32_t pos, int32_t count, int32_t replCount, int64_t sizeAfter) {
  // The removed bytes: all of a removal, the dropped tail of a shrinking replacement.
  int64_t from = pos, to = pos;
  if (kind == ukRemoveData) to = int64_t{pos} + count;
  else if (kind == ukReplaceSelection && replCount > count) from = int64_t{pos} + count, to = int64_t{pos} + replCount;
  RemovedBookmarks removed;
  if (from >= to) return removed;
  THexBookmarks marks = editor_.Bookmarks();
  for (int slot = 0; slot < static_cast<int>(marks.size()); ++slot) {
    THexBookmark& mark = marks[static_cast<size_t>(slot)];
    if (mark.Position < from || mark.Position >= to) continue;
    removed.push_back({slot, mark.Position, mark.CharPane});
    // Not past the end, where a later append would put it on a new byte.
    if (mark.Position > sizeAfter) mark.Position = -1;
  }
  editor_.SetBookmarks(marks);
  return removed;
}

const THexUndoStorage::RemovedBookmarks* THexUndoStorage::NewestRemovedBookmarks() const {
  if (removedBookmarks_.empty() || removedBookmarks_.size() != static_cast<size_t>(count_)) return nullptr;
  return &removedBookmarks_.back();
}

void THexUndoStorage::RestoreRemovedBookmarks(const RemovedBookmarks* removed) {
  if (removed == nullptr || removed->empty()) return;
  THexBookmarks marks = editor_.Bookmarks();
  for (const RemovedBookmark& b : *removed) marks[static_cast<size_t>(b.Slot)] = {b.Position, b.CharPane};
  editor_.SetBookmarks(marks);
}

// ---- reading ----------------------------------------------------------------------------

bool THexUndoStorage::ReadNewest(Record& r) {
  int64_t size = CurrentSize();
  if (size < 24) return false;
  const uint8_t* m = Memory();
  int32_t length = Get32(m + size - 4);
  if (length < kUndoMinRecord || length > size) return false;
  r.Start = size - length;
  const uint8_t* p = m + r.Start;
  if (Get32(p) != length) return false;
  r.Length = length;
  r.Flags = Get16(p + 4);
  r.Kind = KindOf(r.Flags);
  r.CaretPos = Get32(p + 6);
  r.Pos = Get32(p + 10);
  r.Count = Get32(p + 14);
  r.ReplCount = Get32(p + 18);
  r.Translation = p[22];
  bool hasSelection = (r.Flags & ufHasSelection) != 0;
  r.SavedLength = length - kUndoHeaderSize - 4 - (hasSelection ? kUndoSelectionSize : 0);
  if (r.Kind < 0 || r.SavedLength < 1) return false;
  r.Saved = p + kUndoHeaderSize;
  if (hasSelection) {
    const uint8_t* sel = r.Saved + r.SavedLength;
    r.SelFirst = Get32(sel);
    r.SelLast = Get32(sel + 4);
    r.SelAnchor = Get32(sel + 8);
  }
  return true;
}

// Whether the record can be applied to the data as it is now.
bool THexUndoStorage::RecordFits(const Record& r) const {
  int64_t size = editor_.DataSize();
  int64_t pos = r.Pos, count = r.Count, repl = r.ReplCount;
  switch (r.Kind) {
    case ukChangeByte:
      return r.SavedLength == 1 && pos >= 0 && pos < size;
    case ukRemoveData:
      return count >= 1 && r.SavedLength == count && pos >= 0 && pos <= size &&
             size + count <= kMaxData;
    case ukInsertBuffer:
      return count >= 0 && pos >= 0 && pos + count <= size;
    case ukReplaceSelection:
      return count >= 0 && repl >= 1 && r.SavedLength == repl && pos >= 0 &&
             pos + count <= size && size - count + repl <= kMaxData;
    case ukAppendBuffer:
      return pos >= 0 && pos <= size;
    case ukMultiple:
      return r.SavedLength == r.Saved[0] + 1;
    default:
      return true;  // kinds that are never recorded: removed without effect
  }
}

// ---- undo ----------------------------------------------------------------------------------

void THexUndoStorage::Undo() {
  // Combined entries add their steps to the work instead of recursing, so that a
  // stream of nested combinations cannot exhaust the stack.
  int64_t pending = 1;
  bool combined = false;
  while (pending > 0) {
    --pending;
    if (!CanUndo()) {
      Reset(false);
      break;
    }
    if (CurrentSize() < 24) {
      Reset(true);
      break;
    }
    Record r;
    if (!ReadNewest(r) || !RecordFits(r)) {
      Reset(true);  // what cannot be read counts as empty
      break;
    }
    ClearRedo();
    if (r.Kind == ukMultiple) {
      RemoveNewest(r);
      pending = std::min<int64_t>(pending + std::max(0, r.Count), int64_t{1} << 40);
      combined = true;
      continue;
    }
    if (r.Kind <= ukAppendBuffer) redo_ = TakeSnapshot(r);
    ApplyUndo(r);
  }
  if (combined) ClearRedo();
}

THexUndoStorage::Snapshot* THexUndoStorage::TakeSnapshot(const Record& r) {
  TCustomHexEditor& e = editor_;
  auto* s = new Snapshot;
  s->Kind = r.Kind;
  s->Flags = static_cast<uint16_t>(1u << r.Kind);
  if (r.Kind == ukChangeByte && e.IsByteModified(r.Pos)) s->Flags |= ufByteModified;
  int64_t from = r.Pos, count = 0;
  switch (r.Kind) {
    case ukChangeByte: count = 1; break;
    case ukInsertBuffer:
    case ukReplaceSelection: count = r.Count; break;
    case ukAppendBuffer: count = e.DataSize() - from; break;
    default: break;
  }
  if (count > 0) {
    s->Bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(count)));
    if (s->Bytes == nullptr) {
      delete s;
      throw EOutOfMemory("Out of memory");
    }
    std::memcpy(s->Bytes, e.DataStream().Memory() + from, static_cast<size_t>(count));
    s->ByteCount = static_cast<int32_t>(count);
  }
  s->Flags |= StateFlags(e, s->CaretPos);
  s->Pos = r.Pos;
  s->Count = r.Count;
  s->ReplCount = r.ReplCount;
  s->Translation = e.Translation();
  s->Bookmarks = e.Bookmarks();
  s->SelFirst = e.SelFirst();
  s->SelLast = e.SelLast();
  s->SelAnchor = e.SelAnchor();
  return s;
}

void THexUndoStorage::ApplyUndo(const Record& r) {
  TCustomHexEditor& e = editor_;
  e.InvalidateDataSize();
  TBits& modified = e.ModifiedBytes();
  switch (r.Kind) {
    case ukChangeByte:
      e.SetData(r.Pos, r.Saved[0]);
      e.SetByteModified(r.Pos, (r.Flags & ufByteModified) != 0);
      RestoreState(r);
      e.InvalidatePositions(r.Pos, r.Pos);
      break;
    case ukRemoveData:
      e.InsertBytes(r.Saved, r.Count, r.Pos);
      RestoreState(r);
      e.ShiftBookmarks(r.Pos, r.Count);
      RestoreRemovedBookmarks(NewestRemovedBookmarks());
      modified.Truncate(r.Pos);
      e.Invalidate();
      break;
    case ukInsertBuffer:
      e.RemoveRange(r.Pos, r.Pos + r.Count, -1, 0);
      RestoreState(r);
      e.ShiftBookmarks(r.Pos, -r.Count);
      modified.Truncate(r.Pos);
      e.Invalidate();
      break;
    case ukReplaceSelection:
      e.RemoveRange(r.Pos, r.Pos + r.Count, -1, 0);
      e.InsertBytes(r.Saved, r.ReplCount, r.Pos);
      RestoreState(r);
      e.ShiftBookmarks(r.Pos + r.Count, r.ReplCount - r.Count);
      RestoreRemovedBookmarks(NewestRemovedBookmarks());
      if (modified.Size() > r.Pos) modified.Truncate(std::max(0, r.Pos - 1));
      e.Invalidate();
      break;
    case ukAppendBuffer:
      e.MoveCaret(2, e.Row());
      e.DataStream().SetSize(r.Pos);
      e.InvalidateDataSize();
      e.RecalcGridSize();
      // A selection still standing on the appended bytes is cut back to the data.
      e.SetSelection(e.SelAnchor(), e.SelFirst(), e.SelLast());
      modified.Truncate(r.Pos);
      RestoreState(r);
      e.Invalidate();
      break;
    default:
      break;
  }
  RemoveNewest(r);
  // Announced once the record is gone, so that a handler sees the storage settled.
  e.Changed();
}

void THexUndoStorage::RestoreState(const Record& r) {
  TCustomHexEditor& e = editor_;
  e.SetModified((r.Flags & ufModified) != 0);
  // The mode first: in insert mode the caret may stand on the append position,
  // whose row exists only then.
  e.SetInsertMode((r.Flags & ufInsertMode) != 0);
  RestoreCaret(r.Flags, r.CaretPos);
  if (r.Flags & ufHasSelection) e.SetSelection(r.SelAnchor, r.SelFirst, r.SelLast);
  e.SetTranslation(static_cast<THexTranslationKind>(r.Translation));
}

// The caret onto its saved position, pane and digit.
void THexUndoStorage::RestoreCaret(uint16_t flags, int32_t caretPos) {
  bool inChar = (flags & ufInCharPane) != 0;
  TGridCoord cell = editor_.CellAtPosition(caretPos, inChar);
  // A position whose row the grid no longer has (the append row of the insert
  // mode) goes where a move beyond the data goes: the last byte.
  if (cell.Y >= editor_.RowCount())
    cell = editor_.CellAtPosition(editor_.ClampCaretPosition(caretPos), inChar);
  if ((flags & ufSecondDigit) && editor_.DataSize() > 0) ++cell.X;
  editor_.MoveCaret(cell.X, cell.Y);
}

void THexUndoStorage::RemoveNewest(const Record& r) {
  editor_.InvalidateDataSize();
  int64_t size = CurrentSize();
  if (size < 24 || r.Start + r.Length != size) {
    Reset(false);
    return;
  }
  // Keep the record for a redo, which puts it back unchanged.
  if (void* copy = std::realloc(redoBuffer_, static_cast<size_t>(r.Length))) {
    redoBuffer_ = static_cast<uint8_t*>(copy);
    std::memcpy(redoBuffer_, Memory() + r.Start, static_cast<size_t>(r.Length));
    redoBufferSize_ = r.Length;
  } else {
    std::free(redoBuffer_);
    redoBuffer_ = nullptr;
    redoBufferSize_ = 0;
  }
  redoDescription_ = description_;
  if (const RemovedBookmarks* removed = NewestRemovedBookmarks()) {
    redoRemovedBookmarks_ = *removed;
    removedBookmarks_.pop_back();
  } else {
    redoRemovedBookmarks_.clear();
    removedBookmarks_.clear();
  }
  SetSize(std::max<int64_t>(0, size - r.Length));
  if (count_ > 0) --count_;
  if (CurrentSize() < 24) {
    Reset(false);
    return;
  }
  Record next;
  if (!ReadNewest(next)) {
    description_.clear();
  } else if (next.Kind == ukMultiple && next.Saved[0] > 0 && next.Saved[0] < next.SavedLength) {
    description_.assign(reinterpret_cast<const char*>(next.Saved + 1), next.Saved[0]);
  } else {
    description_ = UndoKindDescription(next.Kind);
  }
}

// ---- redo ----------------------------------------------------------------------------------

void THexUndoStorage::Redo() {
  if (redo_ == nullptr) return;
  const Snapshot& s = *redo_;
  int64_t size = editor_.DataSize();
  bool fits = true;
  switch (s.Kind) {
    case ukChangeByte: fits = s.ByteCount == 1 && s.Pos >= 0 && s.Pos < size; break;
    case ukRemoveData: fits = s.Pos >= 0 && s.Count >= 0 && int64_t{s.Pos} + s.Count <= size; break;
    case ukInsertBuffer: fits = s.Pos >= 0 && s.Pos <= size && s.ByteCount == s.Count; break;
    case ukReplaceSelection:
      fits = s.Pos >= 0 && s.ReplCount >= 0 && int64_t{s.Pos} + s.ReplCount <= size &&
             s.ByteCount == s.Count;
      break;
    default: break;
  }
  if (!fits) {  // the data changed beneath the redo step
    ClearRedo();
    return;
  }
  ApplyRedo(s);
  if (redoBuffer_ != nullptr) {
    int64_t start = CurrentSize();
    SetSize(start + redoBufferSize_);
    std::memcpy(Memory() + start, redoBuffer_, static_cast<size_t>(redoBufferSize_));
    SetPosition(CurrentSize());
    ++count_;
    if (removedBookmarks_.size() + 1 == static_cast<size_t>(count_))
      removedBookmarks_.push_back(std::move(redoRemovedBookmarks_));
    std::free(redoBuffer_);
    redoBuffer_ = nullptr;
    redoBufferSize_ = 0;
    description_ = redoDescription_;
    editor_.Invalidate();
  }
  ClearRedo();
  editor_.Changed();
}

void THexUndoStorage::ApplyRedo(const Snapshot& s) {
  TCustomHexEditor& e = editor_;
  switch (s.Kind) {
    case ukChangeByte: e.SetData(s.Pos, s.Bytes[0]); break;
    case ukRemoveData: e.RemoveRange(s.Pos, s.Pos + s.Count, -1, 0); break;
    case ukInsertBuffer: e.InsertBytes(s.Bytes, s.Count, s.Pos); break;
    case ukReplaceSelection:
      e.RemoveRange(s.Pos, s.Pos + s.ReplCount, -1, 0);
      e.InsertBytes(s.Bytes, s.Count, s.Pos);
      break;
    case ukAppendBuffer: e.AppendBytes(s.Bytes, s.ByteCount); break;
    default: break;
  }
  e.SetBookmarks(s.Bookmarks);
  bool inChar = (s.Flags & ufInCharPane) != 0;
  e.SetModified((s.Flags & ufModified) != 0);
  e.SetInsertMode((s.Flags & ufInsertMode) != 0);  // before the caret, as for an undo
  RestoreCaret(s.Flags, s.CaretPos);
  e.SetSelection(s.SelAnchor, s.SelFirst, s.SelLast);
  e.SetTranslation(static_cast<THexTranslationKind>(s.Translation));
  if ((e.Col() > e.HexColumnCount() + 2) != inChar) e.MoveCaret(e.PartnerColumn(e.Col()), e.Row());
  e.SetByteModified(s.Pos, (s.Flags & ufByteModified) != 0);
}

// ---- the editor's side ------------------------------------------------------------------------

void TCustomHexEditor::Undo() { undo_->Undo(); }
void TCustomHexEditor::Redo() { undo_->Redo(); }
bool TCustomHexEditor::CanUndo() const { return undo_->CanUndo(); }
bool TCustomHexEditor::CanRedo() const { return undo_->CanRedo(); }
void TCustomHexEditor::ResetUndo() { undo_->Reset(true); }
std::string TCustomHexEditor::UndoDescription() const { return undo_->Description(); }
std::string TCustomHexEditor::RedoDescription() const { return undo_->RedoDescription(); }

void TCustomHexEditor::CombineUndo(int32_t count, const std::string& description) {
  PrepareUndo(ukMultiple, 0, count, 0, description);
}

}  // namespace ostrel
