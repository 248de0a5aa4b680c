// The in-process clipboard and the scripted dialog, drag and drop targets of the
// native build.
#include "hexeditor_ex/headless/headless_exchange.h"

#include <cstring>
#include <map>
#include <string>

#include "hexeditor_ex/medium_bytes.h"

namespace ostrel {

namespace headless {

namespace {

// Data objects come from NewDataObject, which wraps a THexDataSnapshot, so a static cast recovers
// the snapshot and shares ownership with the caller.
std::shared_ptr<const THexDataSnapshot> SnapshotOf(const std::shared_ptr<void>& dataObject) {
  return std::static_pointer_cast<const THexDataSnapshot>(dataObject);
}

}  // namespace

// The snapshot renders into a zeroed block of the size it lays out, and the block is then
// converted as a paste would convert it. A size of zero or less leaves `bytes` untouched.
void TSnapshotOffer::FetchBytes(TClipFormat format, TMemoryStream& bytes) {
  int64_t size = snapshot_->LayoutSize(format);
  if (size <= 0) return;
  TMemoryStream block;
  block.SetSize(size);
  std::memset(block.Memory(), 0, static_cast<size_t>(size));
  snapshot_->Render(format, block.Memory(), 0);
  BlockToBytes(ConversionFor(format), block.Memory(), static_cast<size_t>(size), bytes);
}

// Repeated calls with the same value count nothing, so Registrations tells how often the target
// went from inactive to active.
void THeadlessDropTarget::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active) ++registrations_;
}

// Dropping owner and contents makes IsCurrentClipboard false and sends ClipboardOffer to the
// factory; nullptr leaves the clipboard empty.
void THeadlessExchange::SetForeignClipboard(
    std::function<std::unique_ptr<TDataOffer>()> factory) {
  owner_.reset();
  contents_.reset();
  foreign_ = std::move(factory);
}

void THeadlessExchange::Reset() {
  SetForeignClipboard(nullptr);
  Chooser = nullptr;
  Drag = nullptr;
}

std::shared_ptr<void> THeadlessExchange::NewDataObject(std::unique_ptr<THexDataSnapshot> snapshot) {
  return std::shared_ptr<THexDataSnapshot>(std::move(snapshot));
}

// The object is kept twice: as owner for IsCurrentClipboard, and as snapshot contents for pasting.
void THeadlessExchange::SetClipboard(const std::shared_ptr<void>& dataObject) {
  SetForeignClipboard(nullptr);
  owner_ = dataObject;
  contents_ = SnapshotOf(dataObject);
}

// Pointer identity decides, so after FlushClipboard this is false while the contents still paste.
bool THeadlessExchange::IsCurrentClipboard(const std::shared_ptr<void>& dataObject) {
  return owner_ && owner_ == dataObject;
}

// The bytes stay pasteable; the editor no longer owns them.
void THeadlessExchange::FlushClipboard() { owner_.reset(); }

void THeadlessExchange::EmptyClipboard() { SetForeignClipboard(nullptr); }

// Foreign data wins over the snapshot; nullptr means there is nothing to paste.
std::unique_ptr<TDataOffer> THeadlessExchange::ClipboardOffer() {
  if (foreign_) return foreign_();
  if (contents_) return std::make_unique<TSnapshotOffer>(contents_);
  return nullptr;
}

// An unset Chooser answers false and leaves hexText and chosen as they were.
bool THeadlessExchange::ChooseFormat(platform::WindowHandle, const TClipFormats& candidates,
                                     TClipFormat preselected, bool& hexText,
                                     TClipFormat& chosen) {
  return Chooser && Chooser(candidates, preselected, hexText, chosen);
}

// Without a Drag script the outcome is the default one.
TDragOutcome THeadlessExchange::DoDragDrop(const std::shared_ptr<void>& dataObject) {
  if (!Drag) return {};
  TSnapshotOffer dragged(SnapshotOf(dataObject));
  return Drag(dragged);
}

std::unique_ptr<TDropTargetControl> THeadlessExchange::NewDropTarget(THexEditorEx&) {
  return std::make_unique<THeadlessDropTarget>();
}

THeadlessExchange& HeadlessExchange() {
  static THeadlessExchange exchange;
  return exchange;
}

}  // namespace headless

// Example: the first name gets 0xC000 and the second 0xC001; asking again for the first gives
// 0xC000.
TClipFormat RegisterClipFormat(const char* name) {
  // Numbers from the range the system gives registered formats; a name keeps its number.
  static std::map<std::string, TClipFormat> registered;
  auto found = registered.find(name);
  if (found != registered.end()) return found->second;
  TClipFormat format = static_cast<TClipFormat>(0xC000 + registered.size());
  registered.emplace(name, format);
  return format;
}

// Tests that script HeadlessExchange() therefore script every editor's clipboard and drag.
TDataExchange& DataExchange() { return headless::HeadlessExchange(); }

}  // namespace ostrel
