// Randomized model check: long seeded sequences of edits, in both modes, with and
// without selections and under NoSizeChange, interleaved with Undo, Redo and
// combined entries, against a plain reference model of the data and the undo
// history. After every step the data, Modified, CanUndo and CanRedo must agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>

#include "hex_editor_fixture.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

// The modified-byte marks as a growable bit set: positions beyond its size are
// unmarked.
struct Marks {
  std::vector<bool> bits;
  bool Get(int32_t i) const { return i >= 0 && i < static_cast<int32_t>(bits.size()) && bits[static_cast<size_t>(i)]; }
  void Set(int32_t i, bool value) {
    if (value && i >= static_cast<int32_t>(bits.size())) bits.resize(static_cast<size_t>(i) + 1);
    if (i < static_cast<int32_t>(bits.size())) bits[static_cast<size_t>(i)] = value;
  }
  void Truncate(int32_t n) {
    if (n < static_cast<int32_t>(bits.size())) bits.resize(static_cast<size_t>(std::max(0, n)));
  }
  int32_t Size() const { return static_cast<int32_t>(bits.size()); }
};

// Where the caret and the selection stood, as an edit or an undo records them.
struct Place {
  int32_t caret = 0;
  bool inChar = false;
  bool insertFlag = false;
  int32_t selAnchor = -1, selFirst = -1, selLast = -1;
  // What a check compares: the pane only where the caret was not redirected, the
  // selection only where the step restores it.
  bool checkPane = true;
  bool checkSelection = true;
};

// What the editor should hold: the data, Modified, the marks, the bookmarks, the
// undo history (each entry remembering what its edit did and the state from
// before it, or a combination of the entries below it) and the one redo step.
class Model {
 public:
  enum Kind { kChange, kRemove, kInsert, kReplace, kAppend, kCombined };
  struct Removed {
    int slot;
    THexBookmark mark;
  };
  struct Entry {
    Bytes before;
    bool modifiedBefore = false;
    int combine = -1;  // >= 0: a combined entry of that many steps
    Kind kind = kChange;
    int32_t pos = 0, count = 0, repl = 0;
    bool byteMarked = false;  // kChange: the byte was marked before
    Place place;
    std::vector<Removed> removed;
  };
  struct RedoStep {
    Bytes after;
    bool modified;
    Entry entry;
    THexBookmarks bookmarks;
    Place place;
    bool byteMarked;
  };

  Bytes data;
  bool modified = false;
  Marks marks;
  THexBookmarks bookmarks{};
  std::vector<Entry> undo;
  std::optional<RedoStep> redo;

  int32_t Size() const { return static_cast<int32_t>(data.size()); }

  // ShiftBookmarks: from `from` on, by `delta`; out of 0 .. limit means unset.
  void Shift(int64_t from, int64_t delta, int64_t limit) {
    if (from < 0) return;
    for (THexBookmark& b : bookmarks) {
      if (b.Position < from) continue;
      int64_t moved = b.Position + delta;
      b.Position = (moved > limit || moved < 0) ? -1 : static_cast<int32_t>(moved);
    }
  }

  // An edit that passed the gate: record it, move the bookmarks and the marks as
  // the edit does, then let `change` alter the data.
  template <typename F>
  void Edit(Entry entry, bool insertMode, F change) {
    entry.before = data;
    entry.modifiedBefore = modified;
    const int32_t size = Size();
    int64_t after = size;
    int64_t removedFrom = 0, removedTo = 0;
    switch (entry.kind) {
      case kRemove:
        after -= entry.count;
        removedFrom = entry.pos, removedTo = int64_t{entry.pos} + entry.count;
        break;
      case kInsert: after += entry.count; break;
      case kReplace:
        after += int64_t{entry.count} - entry.repl;
        if (entry.repl > entry.count)
          removedFrom = int64_t{entry.pos} + entry.count, removedTo = int64_t{entry.pos} + entry.repl;
        break;
      case kAppend: after += entry.count; break;
      default: break;
    }
    for (int slot = 0; slot < 10; ++slot) {
      THexBookmark& b = bookmarks[static_cast<size_t>(slot)];
      if (b.Position < removedFrom || b.Position >= removedTo) continue;
      entry.removed.push_back({slot, b});
      if (b.Position > after) b.Position = -1;
    }
    switch (entry.kind) {
      case kChange:
        entry.byteMarked = !insertMode && marks.Get(entry.pos);
        if (!insertMode) marks.Set(entry.pos, true);
        break;
      case kRemove:
        Shift(int64_t{entry.pos} + entry.count, -int64_t{entry.count}, after);
        marks.Truncate(entry.pos);
        break;
      case kInsert:
        Shift(entry.pos, entry.count, after);
        marks.Truncate(entry.pos);
        break;
      case kReplace:
        Shift(int64_t{entry.pos} + entry.repl, int64_t{entry.count} - entry.repl, after);
        marks.Truncate(entry.pos);
        break;
      case kAppend: marks.Truncate(size); break;
      default: break;
    }
    undo.push_back(std::move(entry));
    modified = true;
    redo.reset();
    change(data);
    marks.Truncate(Size());
  }

  void Combine(int count) {
    Entry e;
    e.before = data;
    e.modifiedBefore = modified;
    e.combine = count;
    e.kind = kCombined;
    undo.push_back(std::move(e));
    modified = true;
    redo.reset();
  }

  // The undo of one entry (not combined): `insertModeNow` is the effective mode
  // before it, `modeChanges` whether bringing back the entry's mode switches it.
  void UndoEntry(const Entry& e, bool insertModeNow, bool modeChanges) {
    data = e.before;
    modified = e.modifiedBefore;
    const int32_t size = Size();
    switch (e.kind) {
      case kChange:
        if (insertModeNow) marks.bits.clear();
        if (e.byteMarked || e.pos < marks.Size()) marks.Set(e.pos, e.byteMarked);
        if (modeChanges) marks.bits.clear();
        break;
      case kRemove:
        if (modeChanges) marks.bits.clear();
        Shift(e.pos, e.count, size);
        Restore(e.removed);
        marks.Truncate(e.pos);
        break;
      case kInsert:
        if (modeChanges) marks.bits.clear();
        Shift(e.pos, -int64_t{e.count}, size);
        marks.Truncate(e.pos);
        break;
      case kReplace:
        if (modeChanges) marks.bits.clear();
        Shift(int64_t{e.pos} + e.count, int64_t{e.repl} - e.count, size);
        Restore(e.removed);
        if (marks.Size() > e.pos) marks.Truncate(std::max(0, e.pos - 1));
        break;
      case kAppend:
        marks.Truncate(e.pos);
        if (modeChanges) marks.bits.clear();
        break;
      default: break;
    }
    marks.Truncate(size);
  }

  void Restore(const std::vector<Removed>& removed) {
    for (const Removed& r : removed) bookmarks[static_cast<size_t>(r.slot)] = r.mark;
  }
};

class ModelCheck {
 public:
  ModelCheck(TCustomHexEditor& editor, uint32_t seed) : e_(editor), rng_(seed) {}

  // Runs `steps` random steps; returns false at the first disagreement.
  bool Run(int steps, std::string& failure) {
    SetData(e_, RandomBytes(Uniform(0, 40)));
    e_.SetNoSizeChange(false);
    e_.SetAllowInsertMode(true);
    e_.SetInsertMode(Uniform(0, 1) == 1);
    model_ = Model{};
    model_.data = DataOf(e_);
    model_.bookmarks = e_.Bookmarks();
    expected_.reset();
    for (int step = 0; step < steps; ++step) {
      std::string what = Step();
      std::string problem = Compare();
      if (!problem.empty()) {
        failure = "step " + std::to_string(step) + " (" + what + "): " + problem;
        return false;
      }
    }
    return true;
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  Bytes RandomBytes(int n) {
    Bytes b(static_cast<size_t>(n));
    for (uint8_t& x : b) x = static_cast<uint8_t>(Uniform(0, 255));
    return b;
  }
  int32_t Size() const { return static_cast<int32_t>(model_.data.size()); }
  bool NoSizeChange() const { return e_.NoSizeChange(); }

  std::string Compare() {
    if (DataOf(e_) != model_.data) return "data differs";
    if (e_.Modified() != model_.modified) return "Modified differs";
    if (e_.CanUndo() != !model_.undo.empty()) return "CanUndo differs";
    if (e_.CanRedo() != model_.redo.has_value()) return "CanRedo differs";
    if (e_.UndoStorage().Count() != static_cast<int32_t>(model_.undo.size())) return "Count differs";
    for (int32_t i = 0; i < Size(); ++i) {
      if (e_.IsByteModified(i) != (!e_.InsertMode() && model_.marks.Get(i)))
        return "mark of byte " + std::to_string(i) + " differs";
    }
    for (size_t i = 0; i < 10; ++i) {
      if (!(e_.Bookmarks()[i] == model_.bookmarks[i])) return "bookmark " + std::to_string(i) + " differs";
    }
    if (expected_) {
      const Place& want = *expected_;
      expected_.reset();
      if (CaretCellPos() != want.caret) return "caret differs";
      if (want.checkPane && Size() > 0 && InCharColumn() != want.inChar) return "caret pane differs";
      if (want.checkSelection &&
          (e_.SelAnchor() != want.selAnchor || e_.SelFirst() != want.selFirst || e_.SelLast() != want.selLast))
        return "selection differs";
    }
    // Whatever happened, the selection and the caret stay within the data.
    if (e_.SelAnchor() != -1 && (e_.SelFirst() > e_.SelLast() || e_.SelLast() >= Size()))
      return "selection beyond the data";
    // (Switching NoSizeChange on leaves a caret on the append position there.)
    if (CaretCellPos() > Size()) return "caret beyond the data";
    return {};
  }

  int32_t CaretCellPos() { return e_.PositionAtCell(e_.Col(), e_.Row()); }
  bool InCharColumn() const { return e_.Col() > e_.HexColumnCount() + 2; }

  // The state an edit records, taken just before it.
  Model::Entry Proto(Model::Kind kind, int32_t pos, int32_t count, int32_t repl = 0) {
    Model::Entry entry;
    entry.kind = kind;
    entry.pos = pos;
    entry.count = count;
    entry.repl = repl;
    entry.place = PlaceNow();
    return entry;
  }
  Place PlaceNow() {
    return {CaretCellPos(), InCharColumn(), e_.InsertFlag(), e_.SelAnchor(), e_.SelFirst(), e_.SelLast(),
            true, true};
  }
  // The caret as a step that records `place` restores it.
  Place Restored(Place place, int32_t size, bool checkSelection) {
    int32_t reachable = Reachable(place.caret, size, InsertModeWith(place.insertFlag));
    place.checkPane = reachable == place.caret;
    place.caret = reachable;
    place.checkSelection = checkSelection;
    return place;
  }
  // Where a caret recorded at `p` comes back: a position the data no longer
  // offers goes to the last byte (or the append position in insert mode).
  int32_t Reachable(int32_t p, int32_t size, bool insertMode) const {
    if (size == 0) return 0;
    if (p < size || (insertMode && p == size)) return p;
    return insertMode ? size : size - 1;
  }
  // Whether restoring the insert flag `flag` over `flagNow` switches the mode and
  // clears the marks.
  bool ModeSwitchClears(bool flagNow, bool flag, int32_t sizeAfter) const {
    return flag != flagNow && e_.AllowInsertMode() && !e_.ReadOnlyView() && !e_.NoSizeChange() &&
           sizeAfter != 0;
  }
  // A step of the editor's own that may switch the mode: the marks go with a switch.
  template <typename F>
  void Switching(F step) {
    bool flag = e_.InsertFlag();
    step();
    if (e_.InsertFlag() != flag && e_.DataSize() != 0) model_.marks.bits.clear();
  }
  bool InsertModeWith(bool flag) const {
    return flag && e_.AllowInsertMode() && !e_.ReadOnlyView() && !e_.NoSizeChange();
  }

  void Undo() {
    if (model_.undo.empty()) {
      e_.Undo();
      return;
    }
    Model::Entry top = model_.undo.back();
    bool flag = e_.InsertFlag();
    if (top.combine >= 0) {
      // The steps of a combination, newest first, each as a single undo.
      model_.undo.pop_back();
      int remaining = top.combine;
      while (remaining-- > 0 && !model_.undo.empty()) {
        Model::Entry inner = model_.undo.back();
        model_.undo.pop_back();
        if (inner.combine >= 0) {
          remaining += inner.combine;
          continue;
        }
        flag = UndoOne(inner, flag);
      }
      model_.redo.reset();
      e_.Undo();
      return;
    }
    model_.undo.pop_back();
    Model::RedoStep step{model_.data, model_.modified, top, model_.bookmarks, PlaceNow(),
                         top.kind == Model::kChange && !e_.InsertMode() && model_.marks.Get(top.pos)};
    UndoOne(top, flag);
    model_.redo = step;
    e_.Undo();
    expected_ = Restored(top.place, Size(), top.place.selAnchor >= 0);
  }

  // One entry's undo on the model, over the insert flag `flag`; answers the flag
  // the entry brings back.
  bool UndoOne(const Model::Entry& e, bool flag) {
    const int32_t sizeBefore = Size();
    bool clears = ModeSwitchClears(flag, e.place.insertFlag, static_cast<int32_t>(e.before.size()));
    if (e.kind == Model::kReplace) model_.marks.Truncate(sizeBefore - e.count);
    model_.UndoEntry(e, InsertModeWith(flag), clears);
    return e.place.insertFlag;
  }

  void Redo() {
    if (!model_.redo) {
      e_.Redo();
      return;
    }
    Model::RedoStep step = *model_.redo;
    model_.redo.reset();
    const Model::Entry& e = step.entry;
    // The data as the redone edit left it; the marks as the redo repairs them.
    Bytes afterData = step.after;
    int32_t sizeBefore = Size();
    switch (e.kind) {
      case Model::kRemove: model_.marks.Truncate(sizeBefore - e.count); break;
      case Model::kReplace:
        model_.marks.Truncate(sizeBefore - e.repl);
        if (sizeBefore - e.repl == 0) model_.marks.bits.clear();
        break;
      case Model::kInsert:
      case Model::kAppend:
        if (sizeBefore == 0) model_.marks.bits.clear();
        break;
      default: break;
    }
    const int32_t sizeAfter = static_cast<int32_t>(afterData.size());
    if (ModeSwitchClears(e_.InsertFlag(), step.place.insertFlag, sizeAfter)) model_.marks.bits.clear();
    if (InsertModeWith(step.place.insertFlag)) model_.marks.bits.clear();
    if (step.byteMarked || e.pos < model_.marks.Size()) model_.marks.Set(e.pos, step.byteMarked);
    model_.data = afterData;
    model_.modified = step.modified;
    model_.bookmarks = step.bookmarks;
    model_.marks.Truncate(sizeAfter);
    model_.undo.push_back(e);
    e_.Redo();
    expected_ = Restored(step.place, sizeAfter, true);  // "no selection" is restored too
  }

  std::string Step() {
    switch (Uniform(0, 16)) {
      case 0:
      case 1: return ChangeByte();
      case 2: return InsertBuffer();
      case 3: return AppendBuffer();
      case 4:
      case 5: return ReplaceSelection();
      case 6: return DeleteSelection();
      case 7: return DeleteChar(Uniform(0, 1) == 1);
      case 8:
      case 9:
        Undo();
        return "Undo";
      case 10:
        Redo();
        return "Redo";
      case 11: return Combine();
      case 12: return Select();
      case 13: return MoveCaret();
      case 14:
        Switching([&] { e_.SetInsertMode(!e_.InsertFlag()); });
        return "toggle insert mode";
      case 15:
        if (Uniform(0, 3) == 0) {
          Switching([&] { e_.SetNoSizeChange(!e_.NoSizeChange()); });
          return "toggle NoSizeChange";
        }
        return ToggleBookmark();
      default:
        return ToggleBookmark();
    }
  }

  std::string ChangeByte() {
    if (Size() == 0) {
      e_.ChangeByte(0, 1, "", 2, 0);  // refused on empty data
      return "ChangeByte on empty data";
    }
    int32_t index = Uniform(0, Size() - 1);
    uint8_t old = model_.data[static_cast<size_t>(index)];
    uint8_t value = Uniform(0, 3) == 0 ? old : static_cast<uint8_t>(Uniform(0, 255));
    if (value != old)
      model_.Edit(Proto(Model::kChange, index, 1), e_.InsertMode(),
                  [&](Bytes& d) { d[static_cast<size_t>(index)] = value; });
    e_.ChangeByte(old, value, "", e_.RowOfPosition(index), index);
    return "ChangeByte";
  }

  std::string InsertBuffer() {
    int32_t position = Uniform(0, Size());
    Bytes buffer = RandomBytes(Uniform(0, 6));
    if (!NoSizeChange() && !buffer.empty())
      model_.Edit(Proto(Model::kInsert, position, static_cast<int32_t>(buffer.size())), e_.InsertMode(),
                  [&](Bytes& d) { d.insert(d.begin() + position, buffer.begin(), buffer.end()); });
    e_.InsertBuffer(buffer.data(), static_cast<int32_t>(buffer.size()), position);
    return "InsertBuffer";
  }

  std::string AppendBuffer() {
    Bytes buffer = RandomBytes(Uniform(0, 6));
    if (!NoSizeChange() && !buffer.empty())
      model_.Edit(Proto(Model::kAppend, Size(), static_cast<int32_t>(buffer.size())), e_.InsertMode(),
                  [&](Bytes& d) { d.insert(d.end(), buffer.begin(), buffer.end()); });
    e_.AppendBuffer(buffer.data(), static_cast<int32_t>(buffer.size()));
    return "AppendBuffer";
  }

  std::string ReplaceSelection() {
    Bytes buffer = RandomBytes(Uniform(0, 6));
    int32_t n = static_cast<int32_t>(buffer.size());
    if (e_.SelAnchor() == -1) {
      int32_t position = e_.SelStart();
      if (!NoSizeChange() && n > 0)
        model_.Edit(Proto(Model::kInsert, position, n), e_.InsertMode(),
                    [&](Bytes& d) { d.insert(d.begin() + position, buffer.begin(), buffer.end()); });
      e_.ReplaceSelection(buffer.data(), n);
      return "ReplaceSelection without selection";
    }
    int32_t first = e_.SelFirst(), count = e_.SelCount();
    if (NoSizeChange()) {
      if (n > 0) {
        int32_t used = std::min(n, count);
        Model::Entry entry = Proto(Model::kReplace, first, used, used);
        if (used < count) {  // the selection first shrinks to its lowest bytes
          entry.place.caret = entry.place.selAnchor = first;
          entry.place.selLast = first + used - 1;
        }
        model_.Edit(entry, e_.InsertMode(),
                    [&](Bytes& d) { std::copy(buffer.begin(), buffer.begin() + used, d.begin() + first); });
      }
    } else {
      model_.Edit(Proto(Model::kReplace, first, n, count), e_.InsertMode(), [&](Bytes& d) {
        d.erase(d.begin() + first, d.begin() + first + count);
        d.insert(d.begin() + first, buffer.begin(), buffer.end());
      });
    }
    e_.ReplaceSelection(buffer.data(), n);
    return "ReplaceSelection";
  }

  std::string DeleteSelection() {
    int32_t start, stop;
    if (e_.SelAnchor() == -1) {
      start = e_.PositionAtCell(e_.Col(), e_.Row());
      stop = start + 1;
    } else {
      start = e_.SelFirst();
      stop = e_.SelLast() + 1;
    }
    stop = std::min(stop, Size());
    if (start < stop && !NoSizeChange())
      model_.Edit(Proto(Model::kRemove, start, stop - start), e_.InsertMode(),
                  [&](Bytes& d) { d.erase(d.begin() + start, d.begin() + stop); });
    e_.DeleteSelection();
    return "DeleteSelection";
  }

  std::string DeleteChar(bool backspace) {
    int32_t p = e_.CaretPos();
    if (backspace) {
      if (e_.InsertMode() && e_.SelCount() == 0)
        p = std::min(e_.PositionAtCell(e_.Col(), e_.Row()), Size());
      if (p > 0 && !NoSizeChange())
        model_.Edit(Proto(Model::kRemove, p - 1, 1), e_.InsertMode(), [&](Bytes& d) { d.erase(d.begin() + p - 1); });
    } else if (e_.PositionAtCell(e_.Col(), e_.Row()) < Size() && !NoSizeChange()) {
      model_.Edit(Proto(Model::kRemove, p, 1), e_.InsertMode(), [&](Bytes& d) { d.erase(d.begin() + p); });
    }
    e_.DeleteChar(backspace);
    return backspace ? "Backspace" : "Delete";
  }

  std::string Combine() {
    int count = Uniform(0, 3);
    if (Size() > 0 || count <= static_cast<int>(model_.undo.size())) model_.Combine(count);
    e_.CombineUndo(count, "Combined");
    return "CombineUndo";
  }

  std::string Select() {
    if (Size() == 0) return "no selection on empty data";
    if (Uniform(0, 4) == 0) {
      e_.ResetSelection(true);
      return "ResetSelection";
    }
    e_.SetSelStart(Uniform(0, Size() - 1));
    e_.SetSelEnd(Uniform(-1, Size() - 1));
    return "select";
  }

  std::string ToggleBookmark() {
    int slot = Uniform(0, 9);
    int32_t position = Uniform(0, Size());
    bool inChar = Uniform(0, 1) == 1;
    THexBookmark& b = model_.bookmarks[static_cast<size_t>(slot)];
    uint8_t pane = inChar ? 1 : 0;
    b.Position = (b.Position == position && b.CharPane == pane) ? -1 : position;
    b.CharPane = pane;
    e_.ToggleBookmark(slot, position, inChar);
    return "toggle bookmark";
  }

  std::string MoveCaret() {
    e_.MoveCaretToPosition(Uniform(0, Size()), Uniform(0, 1) == 1);
    return "move caret";
  }

  TCustomHexEditor& e_;
  std::mt19937 rng_;
  Model model_;
  std::optional<Place> expected_;  // checked after the step that set it
};

int EnvOr(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

TEST_F(EditorTest, RandomEditSequencesAgreeWithTheModel) {
  // OSTREL_MODEL_SEQUENCES and OSTREL_MODEL_SEED widen or replay a run.
  const int sequences = EnvOr("OSTREL_MODEL_SEQUENCES", 5000);
  const uint32_t firstSeed = static_cast<uint32_t>(EnvOr("OSTREL_MODEL_SEED", 1));
  editor.SetMaxUndo(0);  // no trimming: the model keeps every entry
  for (int i = 0; i < sequences; ++i) {
    uint32_t seed = firstSeed + static_cast<uint32_t>(i);
    std::string failure;
    ModelCheck check(editor, seed);
    bool ok = false;
    try {
      ok = check.Run(80, failure);
    } catch (const std::exception& ex) {
      failure = std::string("exception: ") + ex.what();
    }
    ASSERT_TRUE(ok) << "seed " << seed << ": " << failure;
  }
}

}  // namespace
}  // namespace ostrel::testing
