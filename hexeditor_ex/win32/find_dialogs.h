// The Find dialog (modeless, one at a time, bound to the editor that opened it
// last) and the Go to dialog (modal), owned by the window the editor lives in.
#pragma once
#include <string>

#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel::win32 {

void ShowFindDialog(THexEditorEx& editor, const TFindFields& fields, const TFindTexts& texts);
void ShowFindReport(THexEditorEx& editor, const TFindReport& report);
void CloseFindDialogOf(THexEditorEx& editor);

void RunGoToDialog(THexEditorEx& editor, const std::string& offset, const TFindTexts& texts);

}  // namespace ostrel::win32
