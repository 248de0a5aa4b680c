// The outgoing half of the data exchange: copy and cut of the selection, and the
// clipboard this editor owns, released when it goes.
#include <algorithm>

#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel {

TDataExchange& THexEditorEx::Exchange() {
  TDataExchange& exchange = DataExchange();
  if (!exchangeUser_) {
    exchange.AddUser();
    exchangeUser_ = true;
  }
  return exchange;
}

void THexEditorEx::ShutDownDataExchange() noexcept {
  // A clipboard that cannot be flushed or emptied stays as it is: nothing may
  // leave a destructor.
  try {
    ReleaseClipboard(flushClipboardAtShutDown_);
  } catch (...) {
  }
  dropTarget_.reset();  // deactivates first
  clipboardData_.reset();
  if (exchangeUser_) DataExchange().RemoveUser();
  exchangeUser_ = false;
}

bool THexEditorEx::CanCopy() { return DataSize() >= 1 && SelCount() >= 1; }

bool THexEditorEx::CanCut() { return CanCopy() && !ReadOnlyView() && !NoSizeChange(); }

std::unique_ptr<THexDataSnapshot> THexEditorEx::SelectionSnapshot() {
  const int32_t first = std::min(SelStart(), SelEnd());
  std::string name = ExtractFileName(FileName());
  if (name.size() > kShortStringMax) name.resize(kShortStringMax);
  return std::make_unique<THexDataSnapshot>(DataPointer() + first, SelCount(), name,
                                            clipboardAsHexText_, SwapNibbles());
}

bool THexEditorEx::CopyToClipboard() {
  if (!CanCopy()) return false;
  BusyCursor busy(*this);
  TDataExchange& exchange = Exchange();
  clipboardData_ = exchange.NewDataObject(SelectionSnapshot());
  exchange.SetClipboard(clipboardData_);
  return true;
}

bool THexEditorEx::CutToClipboard() {
  if (!CanCut() || !CopyToClipboard()) return false;
  BusyCursor busy(*this);
  DeleteSelection(msg::kCutToClipboard);
  return true;
}

bool THexEditorEx::IsClipboardOwner() {
  return clipboardData_ && Exchange().IsCurrentClipboard(clipboardData_);
}

void THexEditorEx::ReleaseClipboard(bool flush) {
  if (!IsClipboardOwner()) return;
  if (flush) Exchange().FlushClipboard();
  else Exchange().EmptyClipboard();
}

}  // namespace ostrel
