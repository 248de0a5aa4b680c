// TCustomHexEditor: the hex editor control's engine. It keeps the data in one memory
// block, the selection, the modes, the undo history, the grid geometry, the offset
// format, bookmarks and colours, and talks to its window only through the grid base.
// The members are implemented one concern per file (data_buffer.cpp, selection.cpp,
// editing.cpp, grid_layout.cpp, file_io.cpp, ...).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/hex_colors.h"
#include "hexeditor/hex_messages.h"
#include "hexeditor/offset_format.h"
#include "hexeditor/translation.h"
#include "hexeditor/undo_storage.h"
#include "platform/types.h"
#include "vcl/bitmap.h"
#include "vcl/bits.h"
#include "vcl/custom_grid.h"
#include "vcl/streams.h"

namespace ostrel {

enum THexCaretKind : uint8_t { ckFull = 0, ckLeft = 1, ckBottom = 2, ckAuto = 3 };

enum THexProgressKind : uint8_t { pkLoad = 0, pkSave = 1 };

// Sender, ProgressType, aName, Percent, Cancel (false on entry; set it to cancel).
using THexProgressEvent = std::function<void(TObject* Sender, THexProgressKind ProgressType,
                                             const std::string& aName, uint8_t Percent,
                                             bool& Cancel)>;

class TReplacingFileStream;

struct THexBookmark {
  int32_t Position = -1;  // negative: not set
  uint8_t CharPane = 0;   // 1 when set with the caret in the character pane
  friend bool operator==(const THexBookmark&, const THexBookmark&) = default;
};
using THexBookmarks = std::array<THexBookmark, 10>;

// What typing a character into the character pane comes to.
enum class TTypedChar { Ignored, Rejected, Accepted };

inline constexpr char kHexEditorVersion[] = "October 25, 2002";
inline constexpr char kDefaultOffsetFormat[] = "-!10:0x|";
inline constexpr char kUntitledName[] = "Untitled";
inline constexpr char kNoDocumentName[] = "---";
inline constexpr int32_t kDefaultMaxUndo = 1048576;
inline constexpr int32_t kCopyChunkSize = 61440;
inline constexpr int kBookmarkBitmapWidth = 200;
inline constexpr int kBookmarkBitmapHeight = 10;
// The resource of the built-in bookmark icons: digits 0..9 on yellow|grey, then on grey|yellow.
inline constexpr char kBookmarkIconsResource[] = "BOOKMARKICONS";

class TCustomHexEditor : public TCustomGrid {
 public:
  TCustomHexEditor();
  ~TCustomHexEditor() override;

  // ===== Data, selection and modes =======================================
  // The data size, cached; the cache is refilled from the stream when invalid.
  int32_t DataSize() const;
  void InvalidateDataSize() const { dataSizeCache_ = -1; }
  // Both raise EHexException "Invalid memory index" outside 0 .. DataSize - 1. The
  // write stores the byte and nothing else.
  uint8_t Data(int32_t index) const;
  void SetData(int32_t index, uint8_t value);
  // The first data byte, or null when there is no data.
  uint8_t* DataPointer();
  const uint8_t* DataPointer() const;
  THexMemoryStream& DataStream() { return data_; }
  THexUndoStorage& UndoStorage() { return *undo_; }

  TBits& ModifiedBytes() { return modifiedBytes_; }
  bool IsByteModified(int32_t index) const;
  void SetByteModified(int32_t index, bool value);
  // Modified, and there is data or a file named FileName exists.
  bool HasChanges();

  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  const std::string& FileName() const { return fileName_; }
  bool FileReadOnly() const { return fileReadOnly_; }

  // The effective insert mode: the insert flag, allowed, not NoSizeChange and not
  // ReadOnlyView.
  bool InsertMode() const;
  void SetInsertMode(bool value);
  bool InsertFlag() const { return insertFlag_; }
  bool AllowInsertMode() const { return allowInsertMode_; }
  void SetAllowInsertMode(bool value);
  bool NoSizeChange() const { return noSizeChange_; }
  void SetNoSizeChange(bool value);
  bool ReadOnlyView() const { return readOnlyView_; }
  void SetReadOnlyView(bool value) { readOnlyView_ = value; }

  // Selection: SelAnchor -1 means none (and then all three are -1).
  int32_t SelAnchor() const { return selAnchor_; }
  int32_t SelFirst() const { return selFirst_; }
  int32_t SelLast() const { return selLast_; }
  int32_t SelCount() const;
  int32_t SelStart();
  int32_t SelEnd();
  // Raise EHexException "Invalid selection start" / "Invalid selection end".
  void SetSelStart(int32_t position);
  void SetSelEnd(int32_t position);
  bool IsSelected(int32_t position) const;
  // Stores each value clamped to -1 .. DataSize - 1.
  void SetSelection(int32_t anchor, int32_t first, int32_t last);
  // Drops the selection, ExtendingSelection and InsertSelAnchor; with `repaint` the
  // rows of the old range are repainted.
  void ResetSelection(bool repaint);
  bool ExtendingSelection() const { return extendingSelection_; }
  void SetExtendingSelection(bool value) { extendingSelection_ = value; }
  int32_t InsertSelAnchor() const { return insertSelAnchor_; }
  void SetInsertSelAnchor(int32_t value) { insertSelAnchor_ = value; }

  // The caret cell's position clamped to 0 .. max(0, DataSize - 1).
  int32_t CaretPos();
  // False without data, else whether the caret cell is in the character pane.
  bool InCharPane();
  // The scratch flag that every PositionAtCell sets.
  bool InCharPaneFlag() const { return inCharPane_; }
  void SetInCharPaneFlag(bool value) { inCharPane_ = value; }
  // Origin 0 from the start, 1 from the caret, 2 from the last byte. -1 without data.
  int32_t Seek(int32_t offset, int origin);

  bool SwapNibbles() const { return swapNibbles_ != 0; }
  void SetSwapNibbles(bool value);

  // Starts an empty document named `name` ("Untitled" when empty).
  void NewFile(const std::string& name);
  // Counts the documents the editor has held: NewFile and every completed load
  // start another, also with data of the same size.
  uint32_t DocumentCount() const { return documentCount_; }
  void CountDocument() { ++documentCount_; }

  // Fires OnChange with the editor as sender.
  virtual void Changed();
  TNotifyEvent OnChange;

  // --- primitives: no undo entry, no OnChange -------------------------------------
  void ReadBytes(void* dest, int32_t pos, int32_t count) const;
  void WriteBytes(const void* source, int32_t pos, int32_t count);
  void MoveBytes(int32_t from, int32_t to, int32_t count);
  void AppendBytes(const void* buffer, int32_t size);
  void InsertBytes(const void* buffer, int32_t size, int32_t position);
  // InsertBytes into empty data without a copy: the block becomes the data.
  void AdoptBytes(THexMemoryStream& block);
  // Removes StartPos .. EndPos - 1; (ACol, ARow) is the caret's old cell, and ACol
  // -1 leaves the caret alone.
  void RemoveRange(int32_t startPos, int32_t endPos, int32_t aCol, int32_t aRow);
  // The gate of every edit: whether it may go on; when it may, its undo entry is
  // recorded and Modified set.
  bool PrepareUndo(int kind, int32_t pos, int32_t count, int32_t replCount,
                   const std::string& description);
  // The gate's answer alone, nothing recorded.
  bool MayPrepareUndo(int kind, int32_t count, int32_t replCount) const;
  struct EditRange {
    int32_t Start;
    int32_t Stop;
    TGridCoord StartCell;
  };
  // The selection (or the byte under the caret); also cuts ModifiedBytes to Start.
  EditRange TakeEditRange();

  // --- busy cursor ---------------------------------------------------------------
  // Saves the current cursor and shows the hourglass; pushes nest.
  void PushBusyCursor();
  // Restores the last saved cursor; nothing when none is saved.
  void PopCursor();
  class BusyCursor {
   public:
    explicit BusyCursor(TCustomHexEditor& editor) : editor_(editor) { editor_.PushBusyCursor(); }
    ~BusyCursor() { editor_.PopCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

   private:
    TCustomHexEditor& editor_;
  };
  size_t CursorStackDepth() const { return cursorStack_.size(); }

  // ===== Undo ================================================================
  void Undo();
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  void ResetUndo();
  // Makes the last `count` steps one step named `description`.
  void CombineUndo(int32_t count, const std::string& description);
  std::string UndoDescription() const;
  std::string RedoDescription() const;
  int32_t MaxUndo() const { return maxUndo_; }
  void SetMaxUndo(int32_t value) { maxUndo_ = value; }

  // ===== Editing operations (with undo) ===========================================
  void ChangeByte(uint8_t oldByte, uint8_t newByte, const std::string& description,
                  int32_t row, int32_t index);
  void InsertBuffer(const uint8_t* buffer, int32_t size, int32_t position,
                    const std::string& description = std::string());
  void AppendBuffer(const uint8_t* buffer, int32_t size,
                    const std::string& description = std::string());
  void ReplaceSelection(const uint8_t* buffer, int32_t size,
                        const std::string& description = std::string());
  void DeleteSelection(const std::string& description = std::string());
  void DeleteChar(bool isBackspace, const std::string& description = std::string());

  // ===== Hex text ===============================================================
  std::string DataAsHexText();
  // Writes DataAsHexText into `stream` from its position on, a piece at a time:
  // a whole file's text is never held at once.
  void WriteDataAsHexText(TStream& stream);
  void SetDataAsHexText(std::string_view text);
  void SetDataAsHexText(const char* text) { SetDataAsHexText(std::string_view(text)); }
  // The same with the text read from `stream`, from its position to its end, a
  // piece at a time: a whole file's text is never held at once.
  void SetDataAsHexText(TStream& stream);
  bool HexLowerCase() const { return hexLowerCase_; }
  void SetHexLowerCase(bool value);
  // The 16 digits the hex pane is painted with.
  const char* HexDigits() const { return hexDigits_; }

  // ===== Files and streams ==========================================================
  void LoadFromFile(const std::string& name);
  // Writes the data into a new file beside `name`, which replaces it only when
  // complete: a failed or cancelled save leaves every file as it was.
  void SaveToFile(const std::string& name, bool makeCurrent = true);
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream);
  // Called before saving under FileName, before anything is written; refuses a
  // read-only document file.
  virtual void BeforeOverwriteFile();
  // The last step of a save under FileName: puts the complete new file in the
  // place of the document's file. THexEditorEx keeps the old contents as a backup.
  virtual void ReplaceOwnFile(TReplacingFileStream& file);
  void CopyWithProgress(TStream& source, TStream& dest, THexProgressKind kind);
  const std::string& ProgressName() const { return progressName_; }
  THexProgressEvent OnLoadSaveProgress;

  // ===== Character translation ==========================================================
  THexTranslationKind Translation() const { return translation_; }
  void SetTranslation(THexTranslationKind value);
  uint8_t MaskChar() const { return maskChar_; }
  void SetMaskChar(uint8_t value);
  uint8_t ByteToChar(uint8_t b) const;
  uint8_t CharToByte(uint8_t c) const;
  // Alt and a code on the numeric keypad without a leading zero types the
  // character of that code in the system's OEM (DOS) set, which arrives converted
  // into the ANSI set: the byte stored is the code typed. Pending from the release
  // of Alt after such a code until the next character or any other key; Alt used
  // otherwise (Alt+Tab, Alt and the wheel, Alt+0 and a code, which is an ANSI
  // code) leaves the next character to the translation.
  bool OemCodePending() const { return oemCodePending_; }
  void SetOemCodePending(bool value) { oemCodePending_ = value; }
  void NoteKeyPressed(int virtualKey, TShiftState shift);
  void NoteKeyReleased(int virtualKey);
  // The data byte for a character typed into the character pane. Ignored: below
  // 0x20 or ReadOnlyView; Rejected: no byte under the translation; Accepted: `byte`
  // holds it and a pending OEM code is used up.
  TTypedChar TypedCharToByte(uint8_t c, uint8_t& byte);

  // ===== Grid layout, offsets and bookmarks ============================================
  int CharWidth() const { return charWidth_; }
  int RowHeight() const { return rowHeight_; }
  int32_t HexColumnCount() const { return hexColumnCount_; }
  int32_t NibblesPerGroup() const { return nibblesPerGroup_; }
  int32_t GutterChars() const { return gutterChars_; }
  int32_t BytesPerRow() const { return bytesPerRow_; }
  // Raises EHexException "Invalid bytes per line argument" outside 1 .. 256.
  void SetBytesPerRow(int32_t value);
  int32_t BytesPerColumn() const { return nibblesPerGroup_ / 2; }
  // Raises EHexException "Invalid bytes per column argument" outside 1 .. 256.
  void SetBytesPerColumn(int32_t value);
  const std::string& OffsetFormat() const { return offsetFormat_.FormatText; }
  // On an error the previous format is restored and the exception passes on.
  void SetOffsetFormat(const std::string& value);
  const THexOffsetFormat& OffsetFormatRecord() const { return offsetFormat_; }
  int32_t GutterWidth() const { return gutterWidth_; }
  void SetGutterWidth(int32_t value);
  bool ShowRuler() const { return showRuler_; }
  void SetShowRuler(bool value);
  std::string Version() const { return kHexEditorVersion; }
  void SetVersion(const std::string&) {}

  // The position a cell shows (not bounded by DataSize); sets InCharPaneFlag.
  int32_t PositionAtCell(int32_t aCol, int32_t aRow);
  int32_t RowOfPosition(int32_t pos) const;
  TGridCoord CellAtPosition(int32_t pos, bool inChar) const;
  // The column in the other pane that shows the same byte.
  int32_t PartnerColumn(int32_t aCol, bool* wasChar = nullptr) const;
  void RecalcGridSize();
  void RecalcColumnWidths();
  void RecalcGutterWidth();
  virtual std::string FormatOffset(uint32_t position);
  virtual std::string FormatAnyOffset(int32_t position);

  const THexBookmarks& Bookmarks() const { return bookmarks_; }
  void SetBookmarks(const THexBookmarks& value) { bookmarks_ = value; }
  // Raises EHexException "Invalid bookmark index" for an index above 9.
  void ToggleBookmark(int index, int32_t position, bool inChar);
  void ShiftBookmarks(int32_t from, int32_t delta);
  const TBitmap& BookmarkBitmap() const { return bookmarkBitmap_; }
  // Null restores the built-in icons; anything but 200 x 10 pixels raises
  // EHexException "Invalid bookmark bitmap (must be 10 x 200 px)".
  void SetBookmarkBitmap(const TBitmap* bitmap);
  bool CustomBookmarkBitmap() const { return customBookmarkBitmap_; }
  const TImageList& BookmarkImages() const { return bookmarkImages_; }

  // ===== Appearance (drawing state) ======================================================
  THexColors& Colors() { return *colors_; }
  void SetColors(const THexColors& value) { colors_->AssignColors(&value); }
  THexCaretKind CaretKind() const { return caretKind_; }
  void SetCaretKind(THexCaretKind value);
  bool FocusFrame() const { return focusFrame_; }
  void SetFocusFrame(bool value);
  bool DrawGridLines() const { return drawGridLines_; }
  void SetDrawGridLines(bool value);
  bool DrawGutter3D() const { return drawGutter3D_; }
  void SetDrawGutter3D(bool value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  bool GraySelectionIfNotFocused() const { return graySelectionIfNotFocused_; }
  void SetGraySelectionIfNotFocused(bool value);
  bool DropMarkerVisible() const { return dropMarkerVisible_; }
  int32_t DropMarkerCol() const { return dropMarkerCol_; }
  int32_t DropMarkerRow() const { return dropMarkerRow_; }
  const TBitmap& CaretBitmap() const { return caretBitmap_; }
  // Rebuilds the system caret in the shape of CaretKind and shows it.
  void RebuildCaret();
  // Moves the system caret, only while focused.
  void PlaceCaret(int x, int y);
  void PlaceCaretAtCurrentCell();
  // Repaints, without erasing, the rows from that of `first` to that of `last`.
  void InvalidatePositions(int32_t first, int32_t last);

  // ===== Caret cell rules ===========================================================
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool value) { wantTabs_ = value; }
  bool ValidateCell(int32_t aCol, int32_t aRow);
  void ExtendSelection(int32_t oldCol, int32_t oldRow, int32_t newCol, int32_t newRow);
  void SelectRange(int32_t anchor, int32_t other);
  void SelectAll();
  // A P >= DataSize becomes DataSize - 1, or DataSize in effective insert mode.
  int32_t ClampCaretPosition(int32_t position);
  // The key commands of the editor; true when the key was handled.
  virtual bool HandleKey(TShiftState shift, int key);
  TNotifyEvent OnInvalidKey;

  // Moves the caret (the grid's current cell, through AcceptCell) to a cell, kept
  // inside the grid.
  void MoveCaret(int32_t aCol, int32_t aRow);
  void MoveCaretToPosition(int32_t position, bool inChar);

  // ===== Mouse and drop marker (mouse.cpp) =====================================
  // The cell under a client point; in the margin after a row's last character
  // (insert flag set) the point moves to the first character of the next row.
  TGridCoord AdjustMousePoint(int& x, int& y);
  bool IsPointOverSelection(int x, int y);
  bool IsMouseOverSelection();
  bool IsPointOnGutterOrRuler(int x, int y) const;
  // A left press on the selection waits for the release, which collapses the
  // selection onto the clicked byte, unless the pointer left the pressed cell
  // first (or a drag took over: CancelPendingSelectionClick).
  bool PendingSelectionClick() const { return pendingSelectionClick_; }
  void CancelPendingSelectionClick() { pendingSelectionClick_ = false; }
  platform::Point PressPoint() const { return pressPoint_; }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void TimerTick(int x, int y) override;
  // Shows the drop marker at the position a drop at the client point would
  // insert at, and answers that position (at most DataSize).
  int32_t UpdateDropMarker(int x, int y);
  // -1 while the marker is hidden.
  int32_t DropPosition();
  void HideDropMarker();

 protected:
  // The paint routine: the editor draws every cell itself (paint.cpp).
  void Paint(platform::Canvas& canvas, const platform::Rect& dirty) override;
  bool AcceptCell(int32_t aCol, int32_t aRow) override;
  void CreateWnd() override;
  void FontChanged() override;

  // ===== Keyboard, focus and window reactions (keyboard.cpp, typing.cpp,
  // window_reactions.cpp) ============================================================
  void KeyDown(int& key, TShiftState shift) override;
  void KeyUp(int& key, TShiftState shift) override;
  // WM_CHAR: a typed character goes into the pane the caret is in.
  void KeyPress(char& key) override;
  void DoEnter() override;
  void DoExit() override;
  void ScrollBarMessage(bool vertical, int code, int position) override;
  void Resize() override;
  void TopLeftChanged() override;
  bool WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                     intptr_t& result) override;
  // Room for the data to grow to `newSize`, kept through edits that make it
  // smaller first; raises as growing would.
  void ReserveData(int64_t newSize);

 private:
  friend class THexUndoStorage;

  void InsertModeRowRule(int32_t aCol, int32_t aRow);
  void TypeIntoCharPane(uint8_t c, int32_t p);
  void TypeIntoHexPane(uint8_t c, int32_t p);
  // The grid's row count for the data size, the row length and the insert mode.
  int32_t RowCountForData() const;
  EditRange CurrentEditRange();
  // Shifts like ShiftBookmarks, dropping those that end up beyond `limit`.
  void ShiftBookmarksWithin(int64_t from, int64_t delta, int64_t limit);
  void BookmarkBitmapChanged();
  // InsertBuffer's steps around the change of the data, which `insert` makes.
  void InsertWith(int32_t size, int32_t position, const std::string& description,
                  const std::function<void()>& insert);
  // Replaces the whole data by decoded hex text, as the hex text write does.
  void ReplaceDataByBytes(THexMemoryStream& block);
  // Whether the file can be read; `readOnly` tells whether it may not be written.
  bool ProbeFile(const std::string& name, bool& readOnly);
  // CopyWithProgress with `block` as the side that is the editor's data block.
  void CopyWithProgress(TStream& source, TStream& dest, THexProgressKind kind,
                        THexMemoryStream& block);

  // The state record, in the order the constructor sets it.
  bool showRuler_ = false;
  bool drawGutter3D_ = true;
  bool hexLowerCase_ = true;
  char hexDigits_[17] = "0123456789ABCDEF";
  TBitmap bookmarkBitmap_;
  bool customBookmarkBitmap_ = false;
  std::vector<platform::CursorShape> cursorStack_;
  std::string progressName_;
  int32_t maxUndo_ = kDefaultMaxUndo;
  int32_t gutterWidth_ = -1;
  THexOffsetFormat offsetFormat_;
  TImageList bookmarkImages_{10, 10};
  std::unique_ptr<THexColors> colors_;
  bool drawGridLines_ = false;
  THexMemoryStream data_;
  std::unique_ptr<THexUndoStorage> undo_;
  int32_t bytesPerRow_ = 16;
  THexCaretKind caretKind_ = ckAuto;
  bool focusFrame_ = true;
  int32_t swapNibbles_ = 0;
  std::string fileName_ = kNoDocumentName;
  int32_t nibblesPerGroup_ = 4;
  TBits modifiedBytes_;
  THexBookmarks bookmarks_{};
  int32_t selAnchor_ = -1;
  int32_t selFirst_ = -1;
  int32_t selLast_ = -1;
  bool extendingSelection_ = false;
  THexTranslationKind translation_ = tkAsIs;
  bool modified_ = false;
  bool fileReadOnly_ = true;
  mutable int32_t dataSizeCache_ = -1;
  int32_t hexColumnCount_ = 32;
  bool oemCodePending_ = false;
  int keypadDigits_ = 0;          // keypad digits typed while Alt is held
  bool keypadLeadingZero_ = false;  // the first of them was 0: an ANSI code
  uint8_t maskChar_ = '.';
  TBitmap caretBitmap_;
  bool noSizeChange_ = false;
  bool allowInsertMode_ = true;
  bool insertFlag_ = false;
  bool wantTabs_ = true;
  bool readOnlyView_ = false;
  bool hideSelection_ = false;
  bool graySelectionIfNotFocused_ = false;
  bool dropMarkerVisible_ = false;
  int32_t dropMarkerCol_ = -1;
  int32_t dropMarkerRow_ = -1;
  int32_t insertSelAnchor_ = -1;
  uint32_t documentCount_ = 0;

  // Layout measurements and scratch state.
  int charWidth_ = 0;
  int rowHeight_ = 0;
  int32_t gutterChars_ = 0;
  bool inCharPane_ = false;
  bool cellCheckGuard_ = true;
  bool windowCreatedOnce_ = false;
  bool pendingSelectionClick_ = false;
  platform::Point pressPoint_;
};

}  // namespace ostrel
