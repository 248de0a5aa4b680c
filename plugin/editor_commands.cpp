// Every action here finds its editor by object name and reports a failure as all
// actions do: the message in "[LastError]" and false. Settings are applied one
// after the other, so a failure keeps those applied before it.
#include "plugin/editor_commands.h"

#include <string>

#include "plugin/action_messages.h"
#include "plugin/editor_registry.h"
#include "plugin/export_guard.h"
#include "plugin/host_interface.h"
#include "plugin/host_queries.h"
#include "vcl/colors.h"
#include "vcl/int_text.h"

namespace ostrel {

namespace {

// The object's editor; null with the missing editor's text in "[LastError]".
TamloEditor* FindOrReport(std::string_view name) {
  TamloEditor* editor = EditorOf(name);
  if (!editor) ReportLastError(NoEditorMessage(name));
  return editor;
}

// The first steps of TamloConfigure and TamloGetSettings: a recent host, an
// object of that name, and an editor in it.
TamloEditor* CheckedEditor(std::string_view name) {
  if (!CheckHostVersion()) {
    ReportLastError(HostTooOldMessage());
    return nullptr;
  }
  if (QueryObjectWindow(name) == 0) {
    ReportLastError(NoSuchObjectMessage(name));
    return nullptr;
  }
  return FindOrReport(name);
}

// Screen readers are told what an action changed in the object's editor (it
// may have been removed or replaced meanwhile, by a script the action set off).
void AnnounceChanges(std::string_view name) {
  if (TamloEditor* editor = EditorOf(name)) editor->AnnounceAccessibleChanges();
}

// Runs `work` on the object's editor inside the failure guard.
template <class Work>
bool WithEditor(ActionParameters parameters, Work&& work) {
  const bool done = GuardExport(false, [&] {
    TamloEditor* editor = FindOrReport(parameters[0]);
    if (!editor) return false;
    work(*editor);
    return true;
  });
  AnnounceChanges(parameters[0]);
  return done;
}

}  // namespace

bool TamloLoad(ActionParameters parameters) {
  return WithEditor(parameters, [&](TamloEditor& editor) { editor.LoadFromFile(parameters[1]); });
}

// Over the editor's own file the save first refuses a read-only file and keeps
// a backup of the old one (BeforeOverwriteFile).
bool TamloSave(ActionParameters parameters) {
  return WithEditor(parameters,
                    [&](TamloEditor& editor) { editor.SaveToFile(parameters[1], true); });
}

bool TamloUndo(ActionParameters parameters) {
  return WithEditor(parameters, [](TamloEditor& editor) { editor.Undo(); });
}

bool TamloRedo(ActionParameters parameters) {
  return WithEditor(parameters, [](TamloEditor& editor) { editor.Redo(); });
}

bool TamloConfigure(ActionParameters parameters) {
  // Settings applied before a failing one stay applied, and are announced.
  struct AnnounceAtExit {
    std::string_view name;
    ~AnnounceAtExit() { AnnounceChanges(name); }
  } announce{parameters[0]};
  return GuardExport(false, [&] {
    TamloEditor* found = CheckedEditor(parameters[0]);
    if (!found) return false;
    TamloEditor& editor = *found;
    editor.SetShowRuler(true);
    editor.SetDrawGridLines(true);
    editor.SetDrawGutter3D(true);
    editor.SetReadOnlyView(false);
    editor.SetInsertMode(true);
    editor.SetBytesPerRow(StrToInt(parameters[1]));
    editor.SetBytesPerColumn(StrToInt(parameters[2]));
    editor.SetGutterWidth(StrToInt(parameters[3]));
    THexColors& colors = editor.Colors();
    colors.SetCurrentOffset(StringToColor(parameters[4]));
    colors.SetCurrentOffsetBackground(StringToColor(parameters[5]));
    colors.SetOddColumn(StringToColor(parameters[6]));
    colors.SetEvenColumn(StringToColor(parameters[7]));
    editor.Font().SetName(parameters[8]);
    editor.Font().SetSize(StrToInt(parameters[9]));
    return true;
  });
}

bool TamloGetSettings(ActionParameters parameters) {
  return GuardExport(false, [&] {
    TamloEditor* found = CheckedEditor(parameters[0]);
    if (!found) return false;
    TamloEditor& editor = *found;
    THexColors& colors = editor.Colors();
    const std::string texts[] = {
        std::to_string(editor.BytesPerRow()),
        std::to_string(editor.BytesPerColumn()),
        std::to_string(editor.GutterWidth()),
        ColorToString(colors.CurrentOffset()),
        ColorToString(colors.CurrentOffsetBackground()),
        ColorToString(colors.OddColumn()),
        ColorToString(colors.EvenColumn()),
        editor.Font().Name(),
        std::to_string(editor.Font().Size()),
    };
    for (size_t i = 0; i < std::size(texts); ++i) SetVariable(parameters[i + 1], texts[i]);
    return true;
  });
}

}  // namespace ostrel
