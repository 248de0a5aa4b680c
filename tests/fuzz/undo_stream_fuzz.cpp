// Fuzz target for the undo storage: a run of edits builds a real history, then the
// undo stream is damaged in one of several ways (bytes appended, overwritten or cut
// off, the whole stream replaced, the record count changed), then Undo and Redo run.
// Whatever the stream holds, nothing may be read or written out of bounds and the
// editor's state must stay consistent.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hexeditor/custom_hex_editor.h"
#include "platform/headless/headless_system.h"
#include "vcl/exceptions.h"

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  size_t Take(size_t n, const uint8_t*& out) {
    n = std::min(n, size_ - std::min(pos_, size_));
    out = data_ + pos_;
    pos_ += n;
    return n;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

void Edit(ostrel::TCustomHexEditor& e, uint8_t op, uint8_t a, uint8_t b) {
  const int32_t size = e.DataSize();
  const uint8_t buffer[8] = {a, b, 1, 2, 3, 4, 5, 6};
  switch (op % 13) {
    case 0:
      if (size > 0) e.ChangeByte(e.Data(a % size), b, "", 2, a % size);
      break;
    case 1: e.InsertBuffer(buffer, b % 9, size > 0 ? a % (size + 1) : 0); break;
    case 2: e.AppendBuffer(buffer, b % 9); break;
    case 3: e.ReplaceSelection(buffer, b % 9); break;
    case 4: e.DeleteSelection(); break;
    case 5: e.DeleteChar(a & 1); break;
    case 6: e.Undo(); break;
    case 7: e.Redo(); break;
    case 8: e.CombineUndo(a % 4, "Data Moved"); break;
    case 9:
      if (size > 0) {
        e.SetSelStart(a % size);
        e.SetSelEnd(b % size);
      }
      break;
    case 10: e.SetInsertMode(a & 1); break;
    case 11: e.SetNoSizeChange(a % 4 == 0); break;
    default: e.MoveCaretToPosition(size > 0 ? a % (size + 1) : 0, b & 1); break;
  }
}

void Damage(ostrel::THexUndoStorage& undo, Input& in) {
  const uint8_t* bytes = nullptr;
  uint8_t how = in.Byte();
  size_t n = in.Take(in.Byte(), bytes);
  int64_t size = undo.Size();
  switch (how % 5) {
    case 0:  // bytes appended
      undo.Seek(0, ostrel::soEnd);
      undo.Write(bytes, static_cast<int64_t>(n));
      break;
    case 1:  // bytes overwritten somewhere inside
      if (size > 0) {
        int64_t at = in.Byte() % size;
        n = std::min<size_t>(n, static_cast<size_t>(size - at));
        std::memcpy(undo.Memory() + at, bytes, n);
      }
      break;
    case 2:  // the end cut off
      undo.SetSize(size - std::min<int64_t>(size, in.Byte()));
      break;
    case 3:  // the whole stream replaced
      undo.SetSize(0);
      undo.Write(bytes, static_cast<int64_t>(n));
      break;
    default:
      break;
  }
  if (in.Byte() & 1) undo.SetCount(static_cast<int32_t>(in.Byte()) - 8);
}

void CheckConsistent(ostrel::TCustomHexEditor& e) {
  const int32_t size = e.DataSize();
  if (size < 0 || static_cast<int64_t>(size) != e.DataStream().Size()) std::abort();
  if (e.SelAnchor() != -1 &&
      (e.SelFirst() < 0 || e.SelFirst() > e.SelLast() || e.SelLast() >= size))
    std::abort();
  if (e.Col() < 0 || e.Col() >= e.ColCount() || e.Row() < 0 || e.Row() >= e.RowCount()) std::abort();
  // Touch every byte so that a wrong size shows under the sanitizers.
  volatile uint8_t sum = 0;
  for (int32_t i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + e.DataPointer()[i]);
  (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ostrel::platform::headless::Scripted().Reset();
  Input in(data, size);
  ostrel::TCustomHexEditor e;
  e.SetMaxUndo(in.Byte() * 8);
  std::vector<uint8_t> initial(in.Byte());
  for (size_t i = 0; i < initial.size(); ++i) initial[i] = static_cast<uint8_t>(i * 7);
  e.NewFile("fuzz");
  if (!initial.empty()) e.InsertBytes(initial.data(), static_cast<int32_t>(initial.size()), 0);

  // Edits, until a 0xFF byte.
  for (int steps = 0; steps < 64 && !in.Empty(); ++steps) {
    uint8_t op = in.Byte();
    if (op == 0xFF) break;
    uint8_t a = in.Byte(), b = in.Byte();
    try {
      Edit(e, op, a, b);
    } catch (const ostrel::EHexException&) {
      // a refused argument; nothing changed
    }
    CheckConsistent(e);
  }

  Damage(e.UndoStorage(), in);
  // Undo and Redo over whatever the stream now holds: they must not throw.
  while (!in.Empty()) {
    if (in.Byte() & 1) e.Redo();
    else e.Undo();
    CheckConsistent(e);
  }
  return 0;
}
