// TCustomGrid: the cell bookkeeping of a grid control (counts, fixed cells, column
// widths and row heights, the current cell, the top-left cell, scrolling, cell
// rectangles and hit-testing, the mouse selecting state). It reaches its window
// only through platform::WindowServices; given a parent window it makes a real
// window of its own (grid_window.cpp), whose messages arrive at the virtual
// handlers below.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/control_window.h"
#include "platform/types.h"
#include "platform/window_services.h"
#include "vcl/font.h"
#include "vcl/object.h"

namespace ostrel {

struct TGridCoord {
  int32_t X = 0;  // column
  int32_t Y = 0;  // row
  friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// Modifier keys and mouse buttons held with an input event.
using TShiftState = uint8_t;
enum : TShiftState {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Grid options; the hex editor uses only thumb tracking.
using TGridOptions = uint32_t;
enum : TGridOptions {
  goFixedVertLine = 1u << 0, goFixedHorzLine = 1u << 1, goVertLine = 1u << 2,
  goHorzLine = 1u << 3, goRangeSelect = 1u << 4, goThumbTracking = 1u << 5
};

enum class TBorderStyle { bsNone, bsSingle };

// The control's key and wheel events: Sender, then what the handler may change.
using TKeyEvent = std::function<void(TObject* Sender, int& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, platform::Point MousePos, bool& Handled)>;

// Scroll bar requests, as the system numbers them.
enum TScrollCode : int {
  scLineUp = 0, scLineDown = 1, scPageUp = 2, scPageDown = 3, scPosition = 4, scTrack = 5,
  scTop = 6, scBottom = 7, scEndScroll = 8
};

// One axis of the layout as the paint routine sees it, in pixels.
struct TGridAxisDrawInfo {
  int FixedBoundary = 0;        // end of the fixed cells
  int GridBoundary = 0;         // end of the last visible cell, at most GridExtent
  int GridExtent = 0;           // client width or height
  int32_t FirstGridCell = 0;    // the first scrolled cell shown (LeftCol or TopRow)
  int32_t LastFullVisibleCell = 0;
  int32_t GridCellCount = 0;
};
struct TGridDrawInfo {
  TGridAxisDrawInfo Horz;
  TGridAxisDrawInfo Vert;
};

class TCustomGrid : public TObject {
 public:
  static constexpr uintptr_t kSelectTimerId = 1;
  static constexpr unsigned kSelectTimerMs = 60;

  TCustomGrid();
  // Destroys the grid's own window. A subclass that reacts to DestroyWnd destroys
  // the window in its own destructor (DestroyHandle), while it is still whole.
  ~TCustomGrid() override;
  TCustomGrid(const TCustomGrid&) = delete;
  TCustomGrid& operator=(const TCustomGrid&) = delete;

  // --- the window -----------------------------------------------------------
  // The window the grid lives in; a NullWindow until one is attached.
  platform::WindowServices& Window() const { return *window_; }
  // Attaches `window` (not owned) and runs CreateWnd; null detaches (DestroyWnd).
  void AttachWindow(platform::WindowServices* window);
  bool HandleAllocated() const { return window_->HandleAllocated(); }
  bool Focused() const { return window_->Focused(); }

  // --- the grid's own system window (grid_window.cpp) ---------------------------
  // Makes the grid a window of its own, a child of `parent` placed at BoundsRect;
  // a window it had goes first, and 0 leaves it without one. Where the system has
  // no windows (the native build) or `parent` is no window, the grid stays
  // without one.
  void SetParentWindow(platform::WindowHandle parent);
  platform::WindowHandle ParentWindow() const { return parentWindow_; }
  // The grid's own window, 0 without one.
  platform::WindowHandle Handle() const;
  void DestroyHandle();
  // Paints the grid's current image, border included, into the device context
  // with its top-left corner at (x, y); nothing without a window.
  void PaintTo(platform::DeviceContext dc, int x, int y);
  // Position and size in the parent's client coordinates; the window's own while
  // it has one.
  platform::Rect BoundsRect() const;
  void SetBounds(int left, int top, int width, int height);
  int Width() const { return BoundsRect().Width(); }
  void SetWidth(int value);
  int Height() const { return BoundsRect().Height(); }
  void SetHeight(int value);

  // --- counts and fixed cells ------------------------------------------------
  int32_t ColCount() const { return colCount_; }
  void SetColCount(int32_t value);
  int32_t RowCount() const { return rowCount_; }
  void SetRowCount(int32_t value);
  int32_t FixedCols() const { return fixedCols_; }
  // Raises EInvalidGridOperation "Fixed column count must be less than column count".
  void SetFixedCols(int32_t value);
  int32_t FixedRows() const { return fixedRows_; }
  // Raises EInvalidGridOperation "Fixed row count must be less than row count".
  void SetFixedRows(int32_t value);

  // --- sizes ------------------------------------------------------------------
  // A negative width or height is kept as 0: the cell is empty.
  int DefaultColWidth() const { return defaultColWidth_; }
  // Sets every column to the new default.
  void SetDefaultColWidth(int value);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  // Sets every row to the new default.
  void SetDefaultRowHeight(int value);
  int ColWidths(int32_t col) const;
  void SetColWidths(int32_t col, int width);
  int RowHeights(int32_t row) const;
  void SetRowHeights(int32_t row, int height);

  // --- the current cell ---------------------------------------------------------
  int32_t Col() const { return current_.X; }
  int32_t Row() const { return current_.Y; }
  TGridCoord Current() const { return current_; }
  void SetCol(int32_t col) { FocusCell(col, current_.Y, true); }
  void SetRow(int32_t row) { FocusCell(current_.X, row, true); }
  // Moves the current cell (and, when `moveAnchor`, the anchor) after AcceptCell
  // agrees, scrolls it into view and repaints the old and new cells. A cell outside
  // the grid raises EInvalidGridOperation "Grid index out of range".
  void FocusCell(int32_t col, int32_t row, bool moveAnchor);
  void MoveCurrent(int32_t col, int32_t row, bool moveAnchor, bool show);

  // --- scrolling ----------------------------------------------------------------
  int32_t LeftCol() const { return topLeft_.X; }
  void SetLeftCol(int32_t col);
  int32_t TopRow() const { return topLeft_.Y; }
  void SetTopRow(int32_t row);
  // Fully visible scrolled columns and rows, at least 1.
  int32_t VisibleColCount() const;
  int32_t VisibleRowCount() const;
  // Scrolls the least needed to show `cell` whole (or from its start when it is
  // larger than the view).
  void ClampInView(TGridCoord cell);

  // --- geometry -------------------------------------------------------------
  TGridDrawInfo CalcDrawInfo() const;
  // The cell's rectangle in client pixels, cut to the visible area; all zero when
  // nothing of it is visible.
  platform::Rect CellRect(int32_t col, int32_t row) const;
  // The rectangle spanning the cells (left, top) .. (right, bottom), cut likewise.
  platform::Rect BoxRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  // The cell under a client point, (-1, -1) when it is in no cell.
  TGridCoord MouseCoord(int x, int y) const;

  // Draws the part `dirty` of the client area on `canvas`, as the window's paint
  // does (for a host that asks for a picture of the control, and for tests).
  void PaintTo(platform::Canvas& canvas, const platform::Rect& dirty) { Paint(canvas, dirty); }

  // --- invalidation (through the window; nothing without one) -------------------
  void Invalidate();  // the whole client area, without erasing
  void Repaint();     // Invalidate and paint at once
  void InvalidateCell(int32_t col, int32_t row);
  void InvalidateRect(const platform::Rect& r, bool erase);
  void InvalidateBox(int32_t left, int32_t top, int32_t right, int32_t bottom, bool erase);

  // --- plain control properties -------------------------------------------------
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions value) { options_ = value; }
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool value) { defaultDrawing_ = value; }
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
  platform::Color Color() const { return color_; }
  void SetColor(platform::Color value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value) { parentColor_ = value; }
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value) { ctl3D_ = value; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value) { borderStyle_ = value; }
  bool Enabled() const { return enabled_; }
  // A disabled grid's window gets no keyboard or mouse input.
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  // Shows or hides the grid's own window with it.
  void SetVisible(bool value);
  platform::CursorShape Cursor() const { return cursor_; }
  // Stores the shape and shows it through the window.
  void SetCursor(platform::CursorShape shape);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_.Assign(&font); }

  // --- mouse selecting state --------------------------------------------------------
  bool Selecting() const { return selecting_; }
  // A left press (not a double click) on a scrolled cell takes the focus, enters the
  // selecting state, starts the 60 ms timer and makes the cell current.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  // While selecting, the visible scrolled cell under the pointer becomes current.
  virtual void MouseMove(TShiftState shift, int x, int y);
  // Ends the selecting state and stops the timer.
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // One timer tick while selecting: scrolls one cell towards a pointer (client
  // coordinates) that lies outside the scrolled area.
  virtual void TimerTick(int x, int y);

  TNotifyEvent OnTopLeftChanged;
  // Fired by the grid's own key handling, that is for the keys the control leaves
  // to it; OnKeyUp and OnKeyPress for every key.
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  // Each wheel notch first goes to these; unhandled, it moves the current row.
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TNotifyEvent OnClick;

 protected:
  // Whether the current cell may move to (col, row). The editor overrides it.
  virtual bool AcceptCell(int32_t col, int32_t row);
  // The user clicked the grid: the left button went down on it and came up over
  // it, after the grid's own release handling. Fires OnClick.
  virtual void Click();
  virtual void TopLeftChanged();
  // Called after a window was attached, and before it is detached.
  virtual void CreateWnd() {}
  virtual void DestroyWnd() {}
  // The font changed (the editor relays out).
  virtual void FontChanged() {}

  // --- messages of the grid's own window ----------------------------------------
  // Paints the part `dirty` of the client area; the grid fills it with Color.
  virtual void Paint(platform::Canvas& canvas, const platform::Rect& dirty);
  // The window's size changed: the top-left cell and the scroll bars follow.
  virtual void Resize();
  // Keyboard input. A key handler sets the key to 0 when it used the key. The
  // grid's own key handling (grid_keys.cpp) fires OnKeyDown and moves the current
  // cell as a grid does; key up and key press fire their events.
  virtual void KeyDown(int& key, TShiftState shift);
  virtual void KeyUp(int& key, TShiftState shift);
  virtual void KeyPress(char& key);
  // A wheel movement: every whole notch (120) is one DoMouseWheelDown or
  // DoMouseWheelUp; true when the control used the movement.
  virtual bool DoMouseWheel(TShiftState shift, int delta, int x, int y);
  // One notch: the event first; unhandled, the current row moves one row.
  virtual bool DoMouseWheelDown(TShiftState shift, platform::Point mousePos);
  virtual bool DoMouseWheelUp(TShiftState shift, platform::Point mousePos);
  virtual void DoEnter() {}
  virtual void DoExit() {}
  // A scroll bar request (TScrollCode); `position` is the thumb's, in full 32 bits.
  virtual void ScrollBarMessage(bool vertical, int code, int position);
  // Any other message of the window; true when handled, with its answer in `result`.
  // The grid itself ends a drag selection when another window takes the mouse.
  virtual bool WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                             intptr_t& result);
  // The outermost message of the window has been handled (nested ones are
  // inside it): a change the handlers made is complete.
  virtual void WindowMessageDone() {}
  // Scroll bars follow counts, sizes and the top-left cell.
  void UpdateScrollBars();

 private:
  int32_t MaxTopLeft(bool vertical) const;
  int AxisExtent(bool vertical, int32_t index) const;
  int64_t AxisSpan(bool vertical, int32_t from, int32_t to) const;
  int FixedExtent(bool vertical) const;
  int ClientExtent(bool vertical) const;
  int32_t AxisCount(bool vertical) const;
  int32_t AxisFixed(bool vertical) const;
  int32_t FirstThatFits(bool vertical, int32_t lowest, int32_t last, int64_t space) const;
  bool AxisRange(bool vertical, int32_t lo, int32_t hi, int& start, int& end) const;
  int32_t AxisCellAt(bool vertical, int p) const;
  TGridAxisDrawInfo CalcAxis(bool vertical) const;
  void SetTopLeft(TGridCoord topLeft);
  void ClampAfterResize();

  platform::NullWindow nullWindow_;
  platform::WindowServices* window_ = &nullWindow_;

  // The grid's own window and what receives its messages.
  class WindowEvents;
  std::unique_ptr<platform::ControlWindowEvents> windowEvents_;
  std::unique_ptr<platform::ControlWindow> control_;
  platform::WindowHandle parentWindow_ = 0;
  platform::Rect bounds_{0, 0, 320, 120};

  int32_t colCount_ = 5;
  int32_t rowCount_ = 5;
  int32_t fixedCols_ = 1;
  int32_t fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  std::vector<int> colWidths_;          // one per column
  std::map<int32_t, int> rowHeights_;   // rows that differ from the default
  TGridCoord current_{1, 1};
  TGridCoord anchor_{1, 1};
  TGridCoord topLeft_{1, 1};

  TGridOptions options_ = 0;
  bool defaultDrawing_ = true;
  bool doubleBuffered_ = false;
  platform::Color color_ = 0xFF000005u;  // clWindow
  bool parentColor_ = false;
  bool ctl3D_ = true;
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
  bool enabled_ = true;
  bool visible_ = true;
  platform::CursorShape cursor_ = platform::CursorShape::Default;
  TFont font_;
  bool selecting_ = false;
  int wheelDelta_ = 0;  // the part of a notch not used yet
};

}  // namespace ostrel
