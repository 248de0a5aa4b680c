// THexEditorEx: the hex editor control the plug-in instantiates. On top of the
// engine it keeps a backup of the file on disk before saving over it, copies,
// cuts and pastes through the clipboard, drags and drops bytes with OLE, and
// holds the settings of printing and wheel zoom.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hexeditor/custom_hex_editor.h"
#include "hexeditor_ex/accessible_object.h"
#include "hexeditor_ex/accessible_text.h"
#include "hexeditor_ex/data_exchange.h"
#include "hexeditor_ex/find_services.h"
#include "hexeditor_ex/find_texts.h"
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
// Pixels the pointer moves with the button held before a drag starts.
inline constexpr int kDragThreshold = 5;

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
  // Copy and cut (copy_and_cut.cpp), paste and drop (paste_and_drop.cpp), the drag
  // of the selection and the drop target's activation (drag.cpp). The system's
  // side stands behind DataExchange().
  bool OleDragDrop() const { return oleDragDrop_; }
  // Activates or deactivates the drop target at once while the window exists
  // (otherwise when it is created). Raises EOleSysError when the system refuses.
  void SetOleDragDrop(bool value);
  TDropTargetControl* DropTarget() const { return dropTarget_.get(); }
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

  // Something is selected.
  bool CanCopy();
  // CanCopy, and the selection may be removed (not ReadOnlyView, not NoSizeChange).
  bool CanCut();
  // Puts a snapshot of the selection on the clipboard; false (and nothing done)
  // without a selection. Raises EOleSysError when the system refuses.
  bool CopyToClipboard();
  // Copies, then removes the selection ("Cut to Clipboard").
  bool CutToClipboard();
  // The data object this editor last placed on the clipboard, if any.
  const std::shared_ptr<void>& ClipboardData() const { return clipboardData_; }
  // The clipboard still holds ClipboardData.
  bool IsClipboardOwner();
  // When the clipboard still holds this editor's data: with `flush` it is
  // rendered onto the clipboard for good, otherwise the clipboard is emptied.
  void ReleaseClipboard(bool flush);

  // Not ReadOnlyView, not NoSizeChange, and the clipboard offers an accepted
  // format (stored as PasteFormat).
  bool CanPaste();
  // Inserts the clipboard's data over the selection ("Paste from Clipboard").
  bool PasteFromClipboard();
  // Stores in the slot the first accepted format the data offers; false when it
  // offers none.
  bool CheckOfferedFormat(TDataOffer& data, TClipSlot slot);
  // The format to take from the data: the only accepted one it offers, or the
  // user's choice in the format dialog when there are several.
  bool ChooseDataFormat(TDataOffer& data, TClipSlot slot);
  // Fetches the slot's format from the data, converts it and inserts the bytes:
  // at the drop marker (moving the selection there for a move of the editor's own
  // drag) or over the selection for a paste. True when bytes went in; otherwise
  // the effect becomes deNone.
  bool InsertFromDataObject(TDataOffer& data, TClipSlot slot, TDropEffect& effect);
  // The effect a drop would have with the keys held (MK_* bits).
  TDropEffect DropEffectFor(uint32_t keyState) const;

  // A left press on the selection may start a drag, which starts once the
  // pointer has moved kDragThreshold pixels with the button held (OleDragDrop on).
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // The modal drag of the selection: a move to another window removes the
  // selection here, a move within the editor becomes one undo step "Data Moved".
  void StartDrag();

  // ===== Shortcut keys (shortcut_keys.cpp) ==========================================
  // The base key commands first; then the editor's shortcuts, compared with the
  // modifiers exactly.
  bool HandleKey(TShiftState shift, int key) override;

  // ===== Find and Go to (find_and_go.cpp) ============================================
  // Ctrl+F, F3 and Shift+F3, Ctrl+G. Neither touches the data, the undo history
  // or Modified: a match is selected, a go moves the caret.
  // The Find dialog's fields for Ctrl+F: a short selection (as hex, or as text in
  // the character pane), else the last search, else empty in the caret's pane.
  TFindFields FindDialogFields();
  // Searches as the fields say, remembers the search for F3, selects the match
  // (caret at its start, in the caret's pane) and tells FindReported.
  TFindReport FindFromFields(const TFindFields& fields) { return FindFromFields(fields, fields.Direction); }
  // The same in `direction`, the fields (their direction too) remembered as they are:
  // F3 and Shift+F3, in the editor and in the dialog.
  TFindReport FindFromFields(const TFindFields& fields, TSearchDirection direction);
  // The last search again (F3, Shift+F3); without one the Find dialog opens.
  TFindReport FindAgain(TSearchDirection direction);
  bool HasLastSearch() const { return hasLastSearch_; }
  const TFindFields& LastSearch() const { return lastSearch_; }
  // The caret's offset as the offset column writes it, for the Go to dialog.
  std::string GoToFieldText();
  // Moves the caret to the offset typed (selection dropped, row shown), or tells
  // why not and leaves everything as it was.
  TFindReport GoToText(std::string_view text);
  // The dialogs' texts in the language of the user interface.
  const TFindTexts& FindTexts();
  // The client pixels of the selected bytes in the caret's pane, cut to the view
  // (empty without a selection or out of view): what the Find dialog keeps clear of.
  platform::Rect SelectionBox();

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

  // ===== Accessibility (accessible_editor.cpp) ======================================
  // What screen readers read. The editor's children are its bytes, child N the
  // byte at position N - 1, and in insert mode the append position after them;
  // child 0 is the editor itself. A child's texts speak of the pane the caret is in.
  int32_t AccessibleChildCount();
  // The child the caret is on; 0 when there is none (no data, overwrite mode).
  int32_t AccessibleCaretChild();
  bool IsAccessibleChild(int32_t child);
  std::string AccessibleName(int32_t child);
  std::string AccessibleValue(int32_t child);
  std::string AccessibleDescription(int32_t child);
  static constexpr uint32_t asFocused = 1, asSelected = 2, asReadOnly = 4, asOffscreen = 8;
  uint32_t AccessibleState(int32_t child);
  // The child's cells in client pixels (in the hex pane both nibbles); empty when
  // out of view.
  platform::Rect AccessibleLocation(int32_t child);
  // The child at a client point: 0 for the editor itself, -1 outside it.
  int32_t AccessibleChildAt(int x, int y);
  THexEditMode AccessibleMode() const;
  THexAccessibleView AccessibleView();
  // Tells accessibility clients what changed since the last call. Runs after
  // every message of the window, and after whatever changes the editor outside
  // one (the host's actions). Never raises.
  void AnnounceAccessibleChanges() noexcept;
  // The name of the object the host placed the editor into; empty when none.
  virtual std::string AccessibleObjectName() const { return std::string(); }

  // ===== Slots without behaviour =====================================================
  TPopupMenu* OffsetPopupMenu() const { return offsetPopupMenu_; }
  void SetOffsetPopupMenu(TPopupMenu* menu) { offsetPopupMenu_ = menu; }
  THexQueryPublicPropertyEvent OnQueryPublicProperty;

 protected:
  bool DoMouseWheelDown(TShiftState shift, platform::Point mousePos) override;
  bool DoMouseWheelUp(TShiftState shift, platform::Point mousePos) override;
  // The drop target follows the window: registered for a new one, revoked when it
  // goes; the accessible object goes with the window too.
  void CreateWnd() override;
  void DestroyWnd() override;
  // Accessibility clients ask the window for its object.
  bool WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                     intptr_t& result) override;
  void WindowMessageDone() override { AnnounceAccessibleChanges(); }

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

  // ----- clipboard, drag and drop -----
  // The system's services, this editor counted as their user.
  TDataExchange& Exchange();
  // At destruction: the clipboard released, the drop target freed, the services
  // told. Never raises.
  void ShutDownDataExchange() noexcept;
  std::unique_ptr<THexDataSnapshot> SelectionSnapshot();
  uint16_t& FormatSlot(TClipSlot slot) { return slot == csDrop ? dropFormat_ : pasteFormat_; }
  // The bytes a drop or paste brought, inserted; true when the data changed.
  bool InsertReceivedBytes(TClipSlot slot, TMemoryStream& bytes, TDropEffect effect);
  bool exchangeUser_ = false;

  // ----- find and go -----
  TFindReport Search(const TSearchPattern& pattern, TSearchDirection direction);
  void SelectMatch(int32_t position, int32_t length, bool inChar);
  // The caret's position, DataSize at most (the append position in insert mode).
  int32_t CaretPlace();
  bool hasLastSearch_ = false;
  TFindFields lastSearch_;
  int32_t lastMatch_ = -1;  // where the last match starts, for F3 after the selection went
  std::shared_ptr<void> clipboardData_;
  std::unique_ptr<TDropTargetControl> dropTarget_;

  // ----- accessibility -----
  // The window's accessible object, made when a client first asks; dropped
  // (disconnected) with the window.
  std::unique_ptr<TAccessibleObject> accessible_;
  THexAccessibleView announced_;  // what clients were last told
};

}  // namespace ostrel
