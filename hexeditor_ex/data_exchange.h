// The seam between the extended editor's copy, paste and drag logic and the
// system's clipboard and drag-and-drop services. The editor's steps (what is
// copied, which format is taken, how bytes go in, what a finished drag does) are
// plain code; OLE objects, the clipboard, the format dialog and the modal drag
// loop stand behind these interfaces: Windows' own in the win32 build, an
// in-process stand-in that tests can script in the native build.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hexeditor_ex/clipboard_formats.h"
#include "hexeditor_ex/data_snapshot.h"
#include "platform/control_window.h"
#include "vcl/streams.h"

namespace ostrel {

class THexEditorEx;

namespace msg {
// Undo descriptions of the data exchange.
inline constexpr char kCutToClipboard[] = "Cut to Clipboard";
inline constexpr char kPasteFromClipboard[] = "Paste from Clipboard";
inline constexpr char kDataDropped[] = "Data Dropped";
inline constexpr char kDataMoved[] = "Data Moved";
}  // namespace msg

// What a foreign data object (the clipboard's, or one dragged over the editor)
// offers, as the incoming side reads it.
class TDataOffer {
 public:
  virtual ~TDataOffer() = default;
  // Whether the object lists the format among those it can give.
  virtual bool Offers(TClipFormat format) = 0;
  // Appends the bytes the format converts to (nothing when it cannot be fetched).
  virtual void FetchBytes(TClipFormat format, TMemoryStream& bytes) = 0;
  // The names of its file list, in order (none when it cannot be fetched).
  virtual std::vector<std::string> FetchFileNames() = 0;
};

// The editor's drop target as the editor controls it.
class TDropTargetControl {
 public:
  // Deactivates first.
  virtual ~TDropTargetControl() = default;
  virtual bool Active() const = 0;
  // Registers the target for the editor's current window, or revokes it; nothing
  // when the state does not change. Raises EOleSysError when the system refuses.
  virtual void SetActive(bool active) = 0;
};

// How the modal drag of the editor's own bytes ended.
struct TDragOutcome {
  bool Dropped = false;          // dropped (false: cancelled)
  TDropEffect Effect = deNone;   // the effect performed, as the target reported it
};

class TDataExchange {
 public:
  virtual ~TDataExchange() = default;

  // Each editor that uses the services says so once, and again when it goes
  // (the services may hold system resources, such as OLE, while used).
  virtual void AddUser() = 0;
  virtual void RemoveUser() = 0;

  // A data object rendering the snapshot; shared with the clipboard and the drag.
  virtual std::shared_ptr<void> NewDataObject(std::unique_ptr<THexDataSnapshot> snapshot) = 0;
  // The clipboard. Failures of SetClipboard and FlushClipboard raise EOleSysError.
  virtual void SetClipboard(const std::shared_ptr<void>& dataObject) = 0;
  virtual bool IsCurrentClipboard(const std::shared_ptr<void>& dataObject) = 0;
  virtual void FlushClipboard() = 0;
  virtual void EmptyClipboard() = 0;
  // What the clipboard holds; null when the system hands out nothing.
  virtual std::unique_ptr<TDataOffer> ClipboardOffer() = 0;

  // The "Select Data Format" dialog over `candidates`, owned by `owner`: true with
  // the chosen format (and the Hex Text box's state in `hexText`) on OK.
  virtual bool ChooseFormat(platform::WindowHandle owner, const TClipFormats& candidates,
                            TClipFormat preselected, bool& hexText, TClipFormat& chosen) = 0;

  // Runs the modal drag of the data object with copy and move allowed. A failing
  // drag raises EOleSysError.
  virtual TDragOutcome DoDragDrop(const std::shared_ptr<void>& dataObject) = 0;
  // A new, inactive drop target serving `editor`.
  virtual std::unique_ptr<TDropTargetControl> NewDropTarget(THexEditorEx& editor) = 0;
};

// The process's services.
TDataExchange& DataExchange();

// The format last chosen in the format dialog, for the whole process (0: none).
TClipFormat LastSelectedFormat();
void SetLastSelectedFormat(TClipFormat format);

}  // namespace ostrel
