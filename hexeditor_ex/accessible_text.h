// What a screen reader reads for an editor: the texts of the editor and of the
// byte under its caret, and which events tell the reader that they changed.
// Plain functions of the editor's state; the system's accessible object only
// hands them on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_services.h"

namespace ostrel {

enum THexEditMode : uint8_t { emInsert, emOverwrite, emReadOnly };

// "Hex editor Rectangle1, 14 bytes"; without an object name "Hex editor, 14 bytes".
std::string AccessibleEditorName(const std::string& objectName, int64_t size);
// The byte as the panes show it, and the caret's pane: "4F, O, hex pane". The
// digits are the hex pane's (their case, the nibbles' order); a blank reads
// "space", since a lone blank is silent.
std::string AccessibleByteValue(const char* hexDigits, bool swapNibbles, uint8_t byte,
                                uint8_t shownChar, bool inCharPane);
// The append position after the last byte: "end of data, hex pane".
std::string AccessibleEndValue(bool inCharPane);
// "selected 0x02 to 0x05, 4 bytes" (the offsets as the gutter writes them).
std::string AccessibleSelectionText(const std::string& firstOffset, const std::string& lastOffset,
                                    int64_t count);
// "insert mode", "overwrite mode", "read-only".
std::string AccessibleModeText(THexEditMode mode);

// What an accessibility client is told of when it changes: the editor's state as
// numbers, from which its texts and those of the caret's byte follow.
struct THexAccessibleView {
  std::string ObjectName;
  int32_t DataSize = 0;
  uint32_t Document = 0;     // counts the loads: other data, even of the same size
  THexEditMode Mode = emOverwrite;
  bool Focused = false;
  int32_t CaretChild = 0;    // the caret's byte + 1; 0 when there is none
  int CaretByte = -1;        // its value; -1 on the append position
  bool InCharPane = false;
  bool CaretSelected = false;
  int32_t SelFirst = -1;     // -1: nothing selected
  int32_t SelLast = -1;
  friend bool operator==(const THexAccessibleView&, const THexAccessibleView&) = default;
};

struct THexAccessibleNotice {
  platform::AccessibleEvent Event = platform::AccessibleEvent::Focus;
  int32_t Child = 0;  // 0: the editor itself
  friend bool operator==(const THexAccessibleNotice&, const THexAccessibleNotice&) = default;
};

// The events that tell a client how `after` differs from `before`, the focus
// last: a reader reads the new focus once everything else is settled. The caret
// moving to another byte (or onto new data) while focused is a focus event; the
// byte or the pane changing under a caret that stays is a value change.
std::vector<THexAccessibleNotice> AccessibleNotices(const THexAccessibleView& before,
                                                    const THexAccessibleView& after);

}  // namespace ostrel
