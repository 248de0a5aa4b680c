// The editor's fixed message texts, as its string table holds them.
#pragma once

namespace ostrel::msg {

inline constexpr char kInvalidMemoryIndex[] = "Invalid memory index";
inline constexpr char kInvalidSelectionStart[] = "Invalid selection start";
inline constexpr char kInvalidSelectionEnd[] = "Invalid selection end";
inline constexpr char kInvalidBytesPerLine[] = "Invalid bytes per line argument";
inline constexpr char kInvalidBytesPerColumn[] = "Invalid bytes per column argument";
inline constexpr char kInvalidBookmarkIndex[] = "Invalid bookmark index";
inline constexpr char kInvalidBookmarkBitmap[] = "Invalid bookmark bitmap (must be 10 x 200 px)";
inline constexpr char kOperationCancelled[] = "Operation Cancelled";
// %s: the file name, %s: the system's reason.
inline constexpr char kCannotOpenFile[] = "Cannot open %s.\r\n(%s.)";
inline constexpr char kCannotSaveReadOnly[] = "Cannot save readonly file %s.";
inline constexpr char kOutOfMemoryExpanding[] = "Out of memory while expanding memory stream";

}  // namespace ostrel::msg
