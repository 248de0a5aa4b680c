// The incoming half of the data exchange: which format is taken from a foreign
// data object, how it becomes bytes, and where they go for a paste or a drop.
#include <string>
#include <vector>

#include "hexeditor/hex_codec.h"
#include "hexeditor_ex/hex_editor_ex.h"
#include "vcl/file_stream.h"

namespace ostrel {

namespace {

TClipFormat lastSelectedFormat = 0;

// A file list becomes the first file's contents, or (for a link) every name with
// a zero byte after it.
void ReadFileList(const std::vector<std::string>& names, bool link, TMemoryStream& bytes) {
  for (const std::string& name : names) {
    if (link) {
      bytes.WriteBuffer(name.c_str(), static_cast<int64_t>(name.size()) + 1);
      continue;
    }
    TFileStream file(name, fmOpenRead | fmShareDenyNone);
    bytes.SetSize(file.Size());
    file.ReadBuffer(bytes.Memory(), bytes.Size());
    return;
  }
}

// Hex text (a dump with blanks and line breaks too) decoded in place.
void DecodeHexText(TMemoryStream& bytes, bool swapNibbles) {
  size_t written = 0;
  HexTextToBytes(reinterpret_cast<const char*>(bytes.Memory()), bytes.Memory(),
                 static_cast<size_t>(bytes.Size()), swapNibbles, written);
  bytes.SetSize(static_cast<int64_t>(written));
}

}  // namespace

TClipFormat LastSelectedFormat() { return lastSelectedFormat; }
void SetLastSelectedFormat(TClipFormat format) { lastSelectedFormat = format; }

bool THexEditorEx::CheckOfferedFormat(TDataOffer& data, TClipSlot slot) {
  for (TClipFormat format : AcceptedFormats(supportsOtherClipFormats_)) {
    if (data.Offers(format)) {
      FormatSlot(slot) = format;
      return true;
    }
  }
  return false;
}

bool THexEditorEx::CanPaste() {
  if (ReadOnlyView() || NoSizeChange()) return false;
  std::unique_ptr<TDataOffer> offer = Exchange().ClipboardOffer();
  return offer && CheckOfferedFormat(*offer, csPaste);
}

bool THexEditorEx::PasteFromClipboard() {
  if (!CanPaste()) return false;
  std::unique_ptr<TDataOffer> offer = Exchange().ClipboardOffer();
  if (!offer) return false;
  TDropEffect effect = deCopy;
  return InsertFromDataObject(*offer, csPaste, effect);
}

bool THexEditorEx::ChooseDataFormat(TDataOffer& data, TClipSlot slot) {
  TClipFormats candidates;
  for (TClipFormat format : AcceptedFormats(supportsOtherClipFormats_)) {
    if (data.Offers(format)) candidates.push_back(format);
  }
  if (candidates.empty()) return false;
  if (candidates.size() == 1) {
    FormatSlot(slot) = candidates.front();
    return true;
  }
  bool hexText = clipboardAsHexText_;
  TClipFormat chosen = 0;
  if (!Exchange().ChooseFormat(Handle(), candidates, LastSelectedFormat(), hexText, chosen)) {
    return false;
  }
  FormatSlot(slot) = chosen;
  if (chosen == cfText || chosen == cfOemText) clipboardAsHexText_ = hexText;
  SetLastSelectedFormat(chosen);
  return true;
}

bool THexEditorEx::InsertFromDataObject(TDataOffer& data, TClipSlot slot, TDropEffect& effect) {
  bool inserted = false;
  {
    BusyCursor busy(*this);
    TClipFormat format = FormatSlot(slot);
    // The format dialog runs a message loop, in which the editor's owner may
    // have removed it (hidden until it is freed): nothing goes into it then, so
    // that a source that moves its data keeps it.
    if ((format == ClipFormats().CF_EDITOR || format == cfHDrop || ChooseDataFormat(data, slot)) &&
        Visible()) {
      format = FormatSlot(slot);
      TMemoryStream bytes;
      if (format == cfHDrop) {
        ReadFileList(data.FetchFileNames(), effect == deLink, bytes);
      } else {
        data.FetchBytes(format, bytes);
        if (bytes.Size() > 0 && (format == cfText || format == cfOemText) && slot == csPaste &&
            clipboardAsHexText_) {
          DecodeHexText(bytes, SwapNibbles());
        }
      }
      if (bytes.Size() > 0) inserted = InsertReceivedBytes(slot, bytes, effect);
    }
  }
  if (!inserted) effect = deNone;
  return inserted;
}

bool THexEditorEx::InsertReceivedBytes(TClipSlot slot, TMemoryStream& bytes, TDropEffect effect) {
  const int32_t size = static_cast<int32_t>(bytes.Size());
  if (slot == csPaste) {
    ReplaceSelection(bytes.Memory(), size, msg::kPasteFromClipboard);
    return true;
  }
  int32_t position = DropPosition();
  if (position < 0) return false;
  // A move of the editor's own bytes takes them out first. The base control may
  // refuse either change (NoSizeChange); only a move that made both counts as
  // one, and a drop that changed nothing reports so, so that its source keeps
  // the bytes.
  const int32_t before = DataSize();
  bool removed = false;
  if (dragging_ && effect == deMove && SelCount() > 0) {
    if (SelFirst() < position) position -= SelCount();
    // Putting the bytes back in must not need memory that taking them out gave up.
    ReserveData(int64_t{DataSize()} - SelCount() + size);
    DeleteSelection();
    removed = DataSize() < before;
  }
  const int32_t between = DataSize();
  try {
    if (position < between) InsertBuffer(bytes.Memory(), size, position, msg::kDataDropped);
    else AppendBuffer(bytes.Memory(), size, msg::kDataDropped);
  } catch (...) {
    // Bytes taken out for a move that could not put them back in go back where
    // they were.
    if (removed && DataSize() == between) Undo();
    throw;
  }
  const bool inserted = DataSize() > between;
  movedWithinSelf_ = removed && inserted;
  return inserted;
}

TDropEffect THexEditorEx::DropEffectFor(uint32_t keyState) const {
  if (dragging_) return (keyState & ksControl) ? deCopy : deMove;
  if (keyState & ksShift) return dropFormat_ == cfHDrop ? deLink : deMove;
  return deCopy;
}

}  // namespace ostrel
