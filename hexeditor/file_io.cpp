// Loading and saving the editor's data: the file probe, whole files and streams
// copied in fixed chunks with a progress report that can cancel, and the check
// before the document's own file is overwritten.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "hexeditor/custom_hex_editor.h"
#include "platform/file_system.h"
#include "vcl/exceptions.h"
#include "vcl/file_stream.h"

namespace ostrel {

namespace {

// Holds the name of the file being loaded or saved for the progress reports, and
// clears it when the load or save ends, also by an exception.
class ProgressNameScope {
 public:
  ProgressNameScope(std::string& slot, const std::string& name) : slot_(slot) { slot_ = name; }
  ~ProgressNameScope() { slot_.clear(); }
  ProgressNameScope(const ProgressNameScope&) = delete;
  ProgressNameScope& operator=(const ProgressNameScope&) = delete;

 private:
  std::string& slot_;
};

// done / total x 100 to the nearest whole number, a half to the even neighbour.
// Exact integer arithmetic: a floating-point quotient can miss an exact half.
uint8_t RoundedPercent(int64_t done, int64_t total) {
  int64_t scaled = done * 100;
  int64_t percent = scaled / total;
  int64_t twiceRest = 2 * (scaled % total);
  if (twiceRest > total || (twiceRest == total && (percent & 1) != 0)) ++percent;
  return static_cast<uint8_t>(percent);
}

// What every completed load ends with: a fresh document state with the caret on
// the first cell. A selection of the old data is dropped as NewFile drops
// it: it may lie beyond the new data, and moving the caret does not always clear it.
void FinishLoad(TCustomHexEditor& editor) {
  editor.InvalidateDataSize();
  editor.UndoStorage().Reset(true);
  editor.ResetSelection(false);
  editor.ModifiedBytes().Clear();
  editor.RecalcGridSize();
  editor.SetModified(false);
  editor.SetExtendingSelection(false);
  editor.CountDocument();
  editor.MoveCaret(2, 2);
  // Every cell may show another byte now, also where the layout stayed the same
  // (a file of the same size): nothing else repaints them.
  editor.Invalidate();
  editor.Changed();
}

// Copies between memory blocks of a large load or save bypass the caches with
// streaming stores: the bytes are not read again soon, and the caches keep what
// the user works with. Small copies stay in the caches.
constexpr int64_t kStreamingCopyFrom = int64_t{8} << 20;

void CopyBytes(uint8_t* dest, const uint8_t* source, size_t count, bool streaming) {
#if defined(__SSE2__)
  if (streaming && count >= 64) {
    size_t head = (16 - (reinterpret_cast<uintptr_t>(dest) & 15)) & 15;
    std::memcpy(dest, source, head);
    size_t i = head;
    for (; i + 64 <= count; i += 64) {
      auto* in = reinterpret_cast<const __m128i*>(source + i);
      auto* out = reinterpret_cast<__m128i*>(dest + i);
      __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1);
      __m128i c = _mm_loadu_si128(in + 2), d = _mm_loadu_si128(in + 3);
      _mm_stream_si128(out, a);
      _mm_stream_si128(out + 1, b);
      _mm_stream_si128(out + 2, c);
      _mm_stream_si128(out + 3, d);
    }
    _mm_sfence();  // the stores are seen before anything that follows
    std::memcpy(dest + i, source + i, count - i);
    return;
  }
#endif
  (void)streaming;
  std::memcpy(dest, source, count);
}

// A memory stream of the library's own, whose transfers no subclass has changed:
// its block may be read and written directly.
TMemoryStream* PlainMemoryStream(TStream& stream) {
  const std::type_info& type = typeid(stream);
  if (type != typeid(TMemoryStream) && type != typeid(THexMemoryStream)) return nullptr;
  return static_cast<TMemoryStream*>(&stream);
}

// The block of `stream` from its position on, when `count` bytes are there.
uint8_t* BlockAt(TMemoryStream& stream, int64_t count) {
  int64_t at = stream.Position();
  if (at < 0 || at + count > stream.CurrentSize()) return nullptr;
  return stream.Memory() + at;
}

// Writes into every page of a block that a read is about to fill. Under Wine a
// file read into pages never touched before costs half as much again as
// touching them first and then reading; pages already in use lose nothing,
// as the read overwrites the bytes written here.
void TouchPages(uint8_t* block, int64_t count) {
  constexpr int64_t kPageSize = 4096;
  for (int64_t at = 0; at < count; at += kPageSize) block[at] = 0;
}

// One chunk goes straight between the data block and the other stream when the
// data is one side (one copy instead of two through the buffer), memory to memory
// when the other side is a plain memory block. The positions move only after the
// whole chunk has arrived, so a failed read leaves the data's position at the end
// of the chunks copied.
void CopyChunk(TStream& source, TStream& dest, THexMemoryStream& data, int64_t chunk,
               bool streaming, uint8_t* buffer) {
  bool intoData = &dest == &data && &source != &data;
  bool fromData = &source == &data && &dest != &data;
  uint8_t* block = intoData || fromData ? BlockAt(data, chunk) : nullptr;
  if (block == nullptr) {
    source.ReadBuffer(buffer, chunk);
    dest.WriteBuffer(buffer, chunk);
    return;
  }
  TMemoryStream* other = PlainMemoryStream(intoData ? source : dest);
  uint8_t* otherBlock = other ? BlockAt(*other, chunk) : nullptr;
  if (otherBlock != nullptr) {
    if (intoData) CopyBytes(block, otherBlock, static_cast<size_t>(chunk), streaming);
    else CopyBytes(otherBlock, block, static_cast<size_t>(chunk), streaming);
    other->Seek(chunk, soCurrent);
  } else if (intoData) {
    TouchPages(block, chunk);
    source.ReadBuffer(block, chunk);
  } else {
    dest.WriteBuffer(block, chunk);
  }
  data.Seek(chunk, soCurrent);
}

}  // namespace

// ---- files ---------------------------------------------------------------------------

bool TCustomHexEditor::ProbeFile(const std::string& name, bool& readOnly) {
  using platform::FileAccess, platform::FileShare, platform::FileCreate;
  platform::FileSystem& files = platform::Files();
  readOnly = true;
  // What is not a file (nothing, a folder, a pipe) leaves its reason as the last
  // error, which the caller's message quotes.
  if (!files.FileExists(name)) return false;
  if (!files.Open(name, FileAccess::Read, FileShare::ReadWrite, FileCreate::OpenExisting)) {
    return false;
  }
  // Write-protected, or held open by another program: either way it may not be
  // saved over.
  if (files.Open(name, FileAccess::ReadWrite, FileShare::None, FileCreate::OpenExisting)) {
    readOnly = false;
  }
  return true;
}

// A load that fails leaves the document as it was, its file name and whether that
// file may be written included: the data still is that file's.
void TCustomHexEditor::LoadFromFile(const std::string& name) {
  bool readOnly = true;
  if (!ProbeFile(name, readOnly)) {
    throw EFOpenError(Format(msg::kCannotOpenFile, name, platform::Files().LastErrorText()));
  }
  TFileStream file(name, fmOpenRead | fmShareDenyNone);
  {
    ProgressNameScope progress(progressName_, name);
    LoadFromStream(file);
  }
  fileReadOnly_ = readOnly;
  fileName_ = name;
}

void TCustomHexEditor::SaveToFile(const std::string& name, bool makeCurrent) {
  const bool ownFile = name == fileName_;
  if (ownFile) BeforeOverwriteFile();
  TReplacingFileStream file(name);
  {
    ProgressNameScope progress(progressName_, name);
    SaveToStream(file);
  }
  if (ownFile) ReplaceOwnFile(file);
  else file.Commit();
  // Nothing below can fail: the document changes only once the file is in place.
  if (!makeCurrent) return;
  modifiedBytes_.Clear();
  modified_ = false;
  fileReadOnly_ = false;
  fileName_ = name;
  data_.SetPosition(0);
  undo_->Reset(true);
}

void TCustomHexEditor::BeforeOverwriteFile() {
  if (fileReadOnly_) throw EFOpenError(Format(msg::kCannotSaveReadOnly, fileName_));
}

void TCustomHexEditor::ReplaceOwnFile(TReplacingFileStream& file) { file.Commit(); }

// ---- streams -------------------------------------------------------------------------

void TCustomHexEditor::LoadFromStream(TStream& stream) {
  BusyCursor busy(*this);
  stream.SetPosition(0);
  // The new data fills a block of its own, which takes the place of the old data
  // only once it is complete: a source too large for memory, a read error or a
  // cancel leaves the document, its undo history, its marks and the caret as they
  // were. The old block is given up after the exchange.
  THexMemoryStream block;
  block.SetSize(stream.Size());
  block.SetPosition(0);
  CopyWithProgress(stream, block, pkLoad, block);
  block.SetPosition(0);
  data_.SwapMemory(block);
  FinishLoad(*this);
}

void TCustomHexEditor::SaveToStream(TStream& stream) {
  BusyCursor busy(*this);
  // Declared after the busy cursor, so the repaint comes before the cursor returns.
  struct RepaintAtEnd {
    TCustomHexEditor& editor;
    ~RepaintAtEnd() { editor.Invalidate(); }
  } repaint{*this};
  data_.SetPosition(0);
  stream.SetSize(DataSize());
  stream.SetPosition(0);
  CopyWithProgress(data_, stream, pkSave);
}

void TCustomHexEditor::CopyWithProgress(TStream& source, TStream& dest, THexProgressKind kind) {
  CopyWithProgress(source, dest, kind, data_);
}

void TCustomHexEditor::CopyWithProgress(TStream& source, TStream& dest, THexProgressKind kind,
                                        THexMemoryStream& block) {
  const int64_t total = source.Size() - source.Position();
  int64_t remaining = total;
  bool cancel = false;
  uint8_t last = 255;  // nothing reported yet
  const std::string name = progressName_.empty() ? fileName_ : progressName_;
  const bool streaming = total >= kStreamingCopyFrom;
  uint8_t buffer[kCopyChunkSize];  // for two streams that are not the data
  while (remaining > 0) {
    bool lastChunk = remaining <= kCopyChunkSize;
    uint8_t percent = RoundedPercent(total - remaining, total);
    if (percent != last || lastChunk) {
      last = lastChunk ? 100 : percent;
      if (OnLoadSaveProgress) {
        OnLoadSaveProgress(this, kind, name, last, cancel);
        if (cancel) throw EHexException(msg::kOperationCancelled);
      }
    }
    int64_t chunk = std::min<int64_t>(remaining, kCopyChunkSize);
    CopyChunk(source, dest, block, chunk, streaming, buffer);
    remaining -= chunk;
  }
}

}  // namespace ostrel
