/*
 * Builds the English texts a screen reader reads for the editor and its bytes, and decides which
 * accessibility events a change between two view snapshots calls for. The text functions only
 * format values the editor hands in. AccessibleNotices compares two THexAccessibleView values
 * field by field and returns the events in the order they are to be raised.
 */
#include "hexeditor_ex/accessible_text.h"

namespace ostrel {

namespace {

// Only a count of exactly 1 is singular, so 0 reads "0 bytes".
std::string Bytes(int64_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

const char* PaneName(bool inCharPane) { return inCharPane ? "character pane" : "hex pane"; }

}  // namespace

std::string AccessibleEditorName(const std::string& objectName, int64_t size) {
  std::string name = "Hex editor";
  if (!objectName.empty()) name += " " + objectName;
  return name + ", " + Bytes(size);
}

std::string AccessibleByteValue(const char* hexDigits, bool swapNibbles, uint8_t byte,
                                uint8_t shownChar, bool inCharPane) {
  // Each nibble indexes hexDigits, so the table needs at least 16 entries; for byte 0x4F with
  // upper-case digits, high is '4' and low is 'F'.
  const char high = hexDigits[byte >> 4], low = hexDigits[byte & 0x0F];
  // With swapped nibbles the same byte reads "F4".
  std::string value = swapNibbles ? std::string{low, high} : std::string{high, low};
  value += ", ";
  if (shownChar == ' ') value += "space";
  else value += static_cast<char>(shownChar);
  return value + ", " + PaneName(inCharPane);
}

std::string AccessibleEndValue(bool inCharPane) {
  return std::string("end of data, ") + PaneName(inCharPane);
}

std::string AccessibleSelectionText(const std::string& firstOffset, const std::string& lastOffset,
                                    int64_t count) {
  return "selected " + firstOffset + " to " + lastOffset + ", " + Bytes(count);
}

std::string AccessibleModeText(THexEditMode mode) {
  switch (mode) {
    case emInsert: return "insert mode";
    case emReadOnly: return "read-only";
    // emOverwrite and any value outside the enum both read as overwrite mode.
    default: return "overwrite mode";
  }
}

std::vector<THexAccessibleNotice> AccessibleNotices(const THexAccessibleView& before,
                                                    const THexAccessibleView& after) {
  using platform::AccessibleEvent;
  std::vector<THexAccessibleNotice> notices;
  // A new Document number counts as other data even when the size and the caret child are
  // unchanged.
  const bool otherData = after.Document != before.Document;
  if (otherData || after.DataSize != before.DataSize || after.ObjectName != before.ObjectName)
    notices.push_back({AccessibleEvent::NameChange, 0});
  if (after.Mode != before.Mode) {
    notices.push_back({AccessibleEvent::DescriptionChange, 0});
    // A mode change alters both the editor's description text and its read-only state bit, so both
    // are announced on child 0.
    notices.push_back({AccessibleEvent::StateChange, 0});
  }
  if (after.SelFirst != before.SelFirst || after.SelLast != before.SelLast)
    notices.push_back({AccessibleEvent::SelectionWithin, 0});
  // Loading other data counts as a move, so a reader re-reads the caret byte even when its child
  // number stays the same.
  const bool moved = after.CaretChild != before.CaretChild || otherData;
  // Focus is pushed after every other notice, which keeps it last. A move while unfocused raises
  // no caret event at all.
  if (after.Focused && (moved || !before.Focused)) {
    notices.push_back({AccessibleEvent::Focus, after.CaretChild});
  } else if (!moved && after.CaretChild != 0) {
    // For example, if the caret stays on child 5 and its byte goes from 0x41 to 0x42, ValueChange
    // is raised for child 5.
    if (after.CaretByte != before.CaretByte || after.InCharPane != before.InCharPane)
      notices.push_back({AccessibleEvent::ValueChange, after.CaretChild});
    if (after.CaretSelected != before.CaretSelected)
      notices.push_back({AccessibleEvent::StateChange, after.CaretChild});
  }
  return notices;
}

}  // namespace ostrel
