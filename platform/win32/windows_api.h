// <windows.h> for code that also uses the platform seam. Windows defines some
// names of the seam (PostMessage, MoveFile, ReplaceFile, DeleteFile, OemToAnsi,
// AnsiToOem) as macros for other functions, which would rename the seam's members
// in one file and not in another; here they are taken back. Call the Windows
// functions by their full names (PostMessageA, OemToCharA).
#pragma once
#include <windows.h>

#undef PostMessage
#undef MoveFile
#undef ReplaceFile
#undef DeleteFile
#undef OemToAnsi
#undef AnsiToOem
