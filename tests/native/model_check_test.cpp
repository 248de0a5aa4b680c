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

// What the editor should hold: the data, Modified, the undo history (each entry
// remembering the data and Modified from before its edit, or a combination of the
// entries below it) and the one redo step.
class Model {
 public:
  struct Entry {
    Bytes before;
    bool modifiedBefore = false;
    int combine = -1;  // >= 0: a combined entry of that many steps
  };
  struct RedoStep {
    Bytes after;
    bool modified;
    Entry entry;
  };

  Bytes data;
  bool modified = false;
  std::vector<Entry> undo;
  std::optional<RedoStep> redo;

  // An edit that passed the gate: record it, then let `change` alter the data.
  template <typename F>
  void Edit(F change) {
    undo.push_back({data, modified, -1});
    modified = true;
    redo.reset();
    change(data);
  }

  void Combine(int count) {
    undo.push_back({data, modified, count});
    modified = true;
    redo.reset();
  }

  void Undo() {
    if (undo.empty()) return;  // nothing to undo: the redo step stays
    Entry top = undo.back();
    undo.pop_back();
    if (top.combine >= 0) {
      for (int i = 0; i < top.combine && !undo.empty(); ++i) {
        Entry e = undo.back();
        undo.pop_back();
        if (e.combine >= 0) {  // a combination inside a combination adds its steps
          top.combine += e.combine;
          continue;
        }
        data = e.before;
        modified = e.modifiedBefore;
      }
      redo.reset();
      return;
    }
    redo = RedoStep{data, modified, top};
    data = top.before;
    modified = top.modifiedBefore;
  }

  void Redo() {
    if (!redo) return;
    data = redo->after;
    modified = redo->modified;
    undo.push_back(redo->entry);
    redo.reset();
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
    return {};
  }

  std::string Step() {
    switch (Uniform(0, 15)) {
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
        model_.Undo();
        e_.Undo();
        return "Undo";
      case 10:
        model_.Redo();
        e_.Redo();
        return "Redo";
      case 11: return Combine();
      case 12: return Select();
      case 13: return MoveCaret();
      case 14:
        e_.SetInsertMode(!e_.InsertFlag());
        return "toggle insert mode";
      default:
        if (Uniform(0, 3) == 0) e_.SetNoSizeChange(!e_.NoSizeChange());
        return "toggle NoSizeChange";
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
    if (value != old) model_.Edit([&](Bytes& d) { d[static_cast<size_t>(index)] = value; });
    e_.ChangeByte(old, value, "", e_.RowOfPosition(index), index);
    return "ChangeByte";
  }

  std::string InsertBuffer() {
    int32_t position = Uniform(0, Size());
    Bytes buffer = RandomBytes(Uniform(0, 6));
    if (!NoSizeChange() && !buffer.empty())
      model_.Edit([&](Bytes& d) { d.insert(d.begin() + position, buffer.begin(), buffer.end()); });
    e_.InsertBuffer(buffer.data(), static_cast<int32_t>(buffer.size()), position);
    return "InsertBuffer";
  }

  std::string AppendBuffer() {
    Bytes buffer = RandomBytes(Uniform(0, 6));
    if (!NoSizeChange() && !buffer.empty())
      model_.Edit([&](Bytes& d) { d.insert(d.end(), buffer.begin(), buffer.end()); });
    e_.AppendBuffer(buffer.data(), static_cast<int32_t>(buffer.size()));
    return "AppendBuffer";
  }

  std::string ReplaceSelection() {
    Bytes buffer = RandomBytes(Uniform(0, 6));
    int32_t n = static_cast<int32_t>(buffer.size());
    if (e_.SelAnchor() == -1) {
      int32_t position = e_.SelStart();
      if (!NoSizeChange() && n > 0)
        model_.Edit([&](Bytes& d) { d.insert(d.begin() + position, buffer.begin(), buffer.end()); });
      e_.ReplaceSelection(buffer.data(), n);
      return "ReplaceSelection without selection";
    }
    int32_t first = e_.SelFirst(), count = e_.SelCount();
    if (NoSizeChange()) {
      if (n > 0) {
        int32_t used = std::min(n, count);
        model_.Edit([&](Bytes& d) { std::copy(buffer.begin(), buffer.begin() + used, d.begin() + first); });
      }
    } else {
      model_.Edit([&](Bytes& d) {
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
      model_.Edit([&](Bytes& d) { d.erase(d.begin() + start, d.begin() + stop); });
    e_.DeleteSelection();
    return "DeleteSelection";
  }

  std::string DeleteChar(bool backspace) {
    int32_t p = e_.CaretPos();
    if (backspace) {
      if (e_.InsertMode() && e_.SelCount() == 0)
        p = std::min(e_.PositionAtCell(e_.Col(), e_.Row()), Size());
      if (p > 0 && !NoSizeChange()) model_.Edit([&](Bytes& d) { d.erase(d.begin() + p - 1); });
    } else if (e_.PositionAtCell(e_.Col(), e_.Row()) < Size() && !NoSizeChange()) {
      model_.Edit([&](Bytes& d) { d.erase(d.begin() + p); });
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

  std::string MoveCaret() {
    e_.MoveCaretToPosition(Uniform(0, Size()), Uniform(0, 1) == 1);
    return "move caret";
  }

  TCustomHexEditor& e_;
  std::mt19937 rng_;
  Model model_;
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
