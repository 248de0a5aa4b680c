// Scroll bars painted for a picture of the window, themed or classic.
#include "platform/win32/scroll_bar_painting.h"

#include <algorithm>

#include <uxtheme.h>
#include <vssym32.h>

namespace ostrel::platform::win32 {

namespace {

// uxtheme.dll is used when the system has it, so that the module imports
// nothing a system without visual styles lacks. It is taken from the system
// folder only: a bare name would also find a file of that name in the current
// folder or beside the host.
struct ThemeApi {
  using Open = HTHEME(WINAPI*)(HWND, LPCWSTR);
  using Draw = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
  using Close = HRESULT(WINAPI*)(HTHEME);
  Open open = nullptr;
  Draw draw = nullptr;
  Close close = nullptr;
};

template <class F>
F Function(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const ThemeApi& Themes() {
  static const ThemeApi api = [] {
    ThemeApi found;
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH);
    const char name[] = "\\uxtheme.dll";
    if (length == 0 || length + sizeof name > MAX_PATH) return found;
    lstrcpyA(path + length, name);
    HMODULE dll = LoadLibraryA(path);
    if (!dll) return found;
    found.open = Function<ThemeApi::Open>(dll, "OpenThemeData");
    found.draw = Function<ThemeApi::Draw>(dll, "DrawThemeBackground");
    found.close = Function<ThemeApi::Close>(dll, "CloseThemeData");
    if (!found.open || !found.draw || !found.close) return ThemeApi{};
    return found;
  }();
  return api;
}

// One scroll bar, in the window's coordinates, cut into its five pieces.
struct BarPieces {
  bool vertical;
  bool disabled;
  bool firstArrowDisabled, lastArrowDisabled;
  RECT firstArrow, lowerTrack, thumb, upperTrack, lastArrow;
};

// Along the bar: `from` to `to`; across it the whole bar.
RECT Slice(const RECT& bar, bool vertical, int from, int to) {
  return vertical ? RECT{bar.left, bar.top + from, bar.right, bar.top + to}
                  : RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

bool BarOf(HWND window, LONG object, const RECT& windowBox, BarPieces& pieces) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(window, object, &info)) return false;
  if (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) return false;
  RECT bar = info.rcScrollBar;
  OffsetRect(&bar, -windowBox.left, -windowBox.top);
  if (IsRectEmpty(&bar)) return false;
  const bool vertical = object == OBJID_VSCROLL;
  const int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  // The arrow buttons are square, as thick as the bar (Wine's dxyLineButton
  // is not their size).
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  const int arrow = std::min(thickness, length / 2);
  // No thumb (too short a bar, or nothing to scroll): the track fills the gap.
  int thumbStart = info.xyThumbTop, thumbEnd = info.xyThumbBottom;
  if (thumbEnd <= thumbStart || thumbStart < arrow || thumbEnd > length - arrow)
    thumbStart = thumbEnd = length - arrow;
  pieces.vertical = vertical;
  pieces.disabled = (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0;
  pieces.firstArrowDisabled = pieces.disabled || (info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
  pieces.lastArrowDisabled = pieces.disabled || (info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
  pieces.firstArrow = Slice(bar, vertical, 0, arrow);
  pieces.lowerTrack = Slice(bar, vertical, arrow, thumbStart);
  pieces.thumb = Slice(bar, vertical, thumbStart, thumbEnd);
  pieces.upperTrack = Slice(bar, vertical, thumbEnd, length - arrow);
  pieces.lastArrow = Slice(bar, vertical, length - arrow, length);
  return true;
}

void PaintThemed(const ThemeApi& api, HTHEME theme, HDC dc, const BarPieces& bar) {
  const auto draw = [&](int part, int state, const RECT& box) {
    if (!IsRectEmpty(&box)) api.draw(theme, dc, part, state, &box, nullptr);
  };
  const int first = bar.vertical ? (bar.firstArrowDisabled ? ABS_UPDISABLED : ABS_UPNORMAL)
                                 : (bar.firstArrowDisabled ? ABS_LEFTDISABLED : ABS_LEFTNORMAL);
  const int last = bar.vertical ? (bar.lastArrowDisabled ? ABS_DOWNDISABLED : ABS_DOWNNORMAL)
                                : (bar.lastArrowDisabled ? ABS_RIGHTDISABLED : ABS_RIGHTNORMAL);
  const int state = bar.disabled ? SCRBS_DISABLED : SCRBS_NORMAL;
  draw(SBP_ARROWBTN, first, bar.firstArrow);
  draw(bar.vertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ, state, bar.lowerTrack);
  draw(bar.vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, state, bar.thumb);
  draw(bar.vertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ, state, bar.upperTrack);
  draw(SBP_ARROWBTN, last, bar.lastArrow);
}

void PaintClassic(HDC dc, const BarPieces& bar) {
  const auto arrow = [&](RECT box, UINT kind, bool disabled) {
    if (!IsRectEmpty(&box)) DrawFrameControl(dc, &box, DFC_SCROLL, kind | (disabled ? DFCS_INACTIVE : 0));
  };
  arrow(bar.firstArrow, bar.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, bar.firstArrowDisabled);
  FillRect(dc, &bar.lowerTrack, GetSysColorBrush(COLOR_SCROLLBAR));
  FillRect(dc, &bar.upperTrack, GetSysColorBrush(COLOR_SCROLLBAR));
  if (!IsRectEmpty(&bar.thumb)) {
    RECT thumb = bar.thumb;
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  arrow(bar.lastArrow, bar.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, bar.lastArrowDisabled);
}

}  // namespace

void PaintScrollBars(HWND window, HDC dc) {
  RECT windowBox{};
  if (!GetWindowRect(window, &windowBox)) return;
  BarPieces horizontal{}, vertical{};
  const bool hasHorizontal = BarOf(window, OBJID_HSCROLL, windowBox, horizontal);
  const bool hasVertical = BarOf(window, OBJID_VSCROLL, windowBox, vertical);
  if (!hasHorizontal && !hasVertical) return;

  const ThemeApi& api = Themes();
  HTHEME theme = api.open ? api.open(window, L"SCROLLBAR") : nullptr;
  for (const BarPieces* bar : {hasHorizontal ? &horizontal : nullptr,
                               hasVertical ? &vertical : nullptr}) {
    if (!bar) continue;
    if (theme) PaintThemed(api, theme, dc, *bar);
    else PaintClassic(dc, *bar);
  }
  if (theme) api.close(theme);
  // The corner between the two bars.
  if (hasHorizontal && hasVertical) {
    RECT corner{vertical.firstArrow.left, horizontal.firstArrow.top, vertical.firstArrow.right,
                horizontal.firstArrow.bottom};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

}  // namespace ostrel::platform::win32
