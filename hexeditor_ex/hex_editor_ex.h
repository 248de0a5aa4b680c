// THexEditorEx: the hex editor control the plug-in instantiates. On top of the
// engine it keeps a backup of the file on disk before saving over it, and holds
// the settings of the clipboard, drag and drop, printing and wheel zoom.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "hexeditor/custom_hex_editor.h"
#include "hexeditor_ex/print_options.h"
#include "vcl/font.h"

namespace ostrel {

// A popup menu a host may hang on the offset column; the editor only keeps the
// reference and never shows it.
class TPopupMenu;

// Sender, PropertyName, IsPublic (by reference). Stored, never raised.
using THexQueryPublicPropertyEvent =
    std::function<void(TObject* Sender, const std::string& PropertyName, bool& IsPublic)>;

inline constexpr char kDefaultBackupExtension[] = ".bak";

namespace msg {
// %s: the backup name, %s: the system's reason.
inline constexpr char kCannotDeletePreviousBackup[] = "Cannot delete previous backup %s. (%s)";
inline constexpr char kCannotCreateBackup[] = "Cannot create backup %s. (%s)";
}  // namespace msg

class THexEditorEx : public TCustomHexEditor {
 public:
  THexEditorEx();
  ~THexEditorEx() override;

  // ===== Backups ==================================================================
  bool CreateBackup() const { return createBackup_; }
  void SetCreateBackup(bool value) { createBackup_ = value; }
  const std::string& BackupExtension() const { return backupExtension_; }
  void SetBackupExtension(const std::string& value) { backupExtension_ = value; }
  // The name the backup of FileName gets; empty when the extension would name the
  // file itself (no extension, or only dots and blanks, which Windows drops from
  // the end of a name), so that no backup is made.
  std::string BackupFileName() const;

  // Before saving over FileName, before anything is written: the base check, then,
  // when a backup is to be made, EHexException when the old backup could not be
  // deleted or the file not be moved to the backup name; the save then does not
  // happen.
  void BeforeOverwriteFile() override;
  // Once the new contents are complete: the old backup is deleted, the file
  // becomes the backup and the new file takes its name. A failure raises
  // EHexException and leaves every file as it was.
  void ReplaceOwnFile(TReplacingFileStream& file) override;

  // ===== Clipboard, drag and drop ==================================================
  // The drop target, the clipboard data object with its release at destruction,
  // the shortcut keys (HandleKey) and the drag start come with the clipboard work;
  // these are the settings they read.
  bool OleDragDrop() const { return oleDragDrop_; }
  void SetOleDragDrop(bool value) { oleDragDrop_ = value; }
  uint16_t DropFormat() const { return dropFormat_; }
  uint16_t PasteFormat() const { return pasteFormat_; }
  bool Dragging() const { return dragging_; }
  bool DragPending() const { return dragPending_; }
  platform::Point DragOrigin() const { return dragOrigin_; }
  bool MovedWithinSelf() const { return movedWithinSelf_; }
  bool ClipboardAsHexText() const { return clipboardAsHexText_; }
  void SetClipboardAsHexText(bool value) { clipboardAsHexText_ = value; }
  bool FlushClipboardAtShutDown() const { return flushClipboardAtShutDown_; }
  void SetFlushClipboardAtShutDown(bool value) { flushClipboardAtShutDown_ = value; }
  bool SupportsOtherClipFormats() const { return supportsOtherClipFormats_; }
  void SetSupportsOtherClipFormats(bool value) { supportsOtherClipFormats_ = value; }

  // ===== Shortcut keys (shortcut_keys.cpp) ==========================================
  // The base key commands first; then the editor's shortcuts, compared with the
  // modifiers exactly.
  bool HandleKey(TShiftState shift, int key) override;

  // ===== Printing (stored settings; nothing prints) ===================================
  THexPrintOptions& PrintOptions() { return printOptions_; }
  // Copies the values; the owned object stays the same object.
  void SetPrintOptions(const THexPrintOptions& value) { printOptions_.Assign(&value); }
  TFont& PrintFont() { return printFont_; }
  // Copies the font and prints with it from then on.
  void SetPrintFont(const TFont& font);
  bool UseEditorFontForPrinting() const { return useEditorFontForPrinting_; }
  void SetUseEditorFontForPrinting(bool value) { useEditorFontForPrinting_ = value; }

  // ===== Wheel zoom (wheel_zoom.cpp) ================================================
  // Ctrl with the wheel changes BytesPerRow, Alt the font size.
  bool ZoomOnWheel() const { return zoomOnWheel_; }
  void SetZoomOnWheel(bool value) { zoomOnWheel_ = value; }

  // ===== Slots without behaviour =====================================================
  TPopupMenu* OffsetPopupMenu() const { return offsetPopupMenu_; }
  void SetOffsetPopupMenu(TPopupMenu* menu) { offsetPopupMenu_ = menu; }
  THexQueryPublicPropertyEvent OnQueryPublicProperty;

 protected:
  bool DoMouseWheelDown(TShiftState shift, platform::Point mousePos) override;
  bool DoMouseWheelUp(TShiftState shift, platform::Point mousePos) override;

 private:
  // The backup name when a save over FileName is to make one, else empty.
  std::string BackupForSave();
  // One notch of zoom; false when the notch is not a zoom (it then scrolls).
  bool ZoomNotch(TShiftState shift, bool up);

  bool createBackup_ = true;
  std::string backupExtension_ = kDefaultBackupExtension;
  bool oleDragDrop_ = false;
  uint16_t dropFormat_ = 0;
  uint16_t pasteFormat_ = 0;
  bool dragging_ = false;
  bool dragPending_ = false;
  platform::Point dragOrigin_;
  bool movedWithinSelf_ = false;
  bool clipboardAsHexText_ = false;
  bool flushClipboardAtShutDown_ = false;
  bool supportsOtherClipFormats_ = true;
  THexPrintOptions printOptions_;
  TFont printFont_;
  TPopupMenu* offsetPopupMenu_ = nullptr;  // not owned
  bool useEditorFontForPrinting_ = true;
  bool zoomOnWheel_ = true;
};

}  // namespace ostrel
