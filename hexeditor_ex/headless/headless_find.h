// The find services of the native build: code page 1252, a language a test
// chooses, and dialogs that only record how they were asked to open.
#pragma once
#include <string>
#include <vector>

#include "hexeditor_ex/find_services.h"

namespace ostrel::headless {

class THeadlessFind : public TFindServices {
 public:
  struct FindDialogOpened {
    THexEditorEx* Editor;
    TFindFields Fields;
  };
  struct GoToDialogOpened {
    THexEditorEx* Editor;
    std::string Offset;
  };
  std::vector<FindDialogOpened> FindDialogs;
  std::vector<GoToDialogOpened> GoToDialogs;
  std::vector<TFindReport> Reports;
  std::vector<THexEditorEx*> Gone;
  int Beeps = 0;
  bool Russian = false;

  // Forgets what was recorded; English again.
  void Reset();

  bool RussianUi() override { return Russian; }
  const TCharTable& UpperCase() override;
  bool ToAnsi(std::string_view utf8, std::string& ansi) override;
  std::string FromAnsi(std::string_view ansi) override;
  void Beep() override { ++Beeps; }
  void ShowFindDialog(THexEditorEx& editor, const TFindFields& fields) override {
    FindDialogs.push_back({&editor, fields});
  }
  void FindReported(THexEditorEx&, const TFindReport& report) override { Reports.push_back(report); }
  void ShowGoToDialog(THexEditorEx& editor, const std::string& offset) override {
    GoToDialogs.push_back({&editor, offset});
  }
  void EditorGone(THexEditorEx& editor) override { Gone.push_back(&editor); }
};

THeadlessFind& HeadlessFind();

}  // namespace ostrel::headless
