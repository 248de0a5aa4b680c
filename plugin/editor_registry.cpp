#include "plugin/editor_registry.h"

#include "platform/control_window.h"
#include "plugin/action_messages.h"
#include "plugin/export_guard.h"
#include "plugin/host_interface.h"
#include "plugin/host_queries.h"
#include "vcl/int_text.h"
#include "vcl/same_text.h"

namespace ostrel {

namespace {

EditorList* g_attachedEditors = nullptr;
// Editors removed while a control was in use (an action running, a message of
// an editor window being handled, the system calling into an editor): hidden
// and out of the registry, freed once the outermost use has ended, since the
// code further up the stack may still use them. Every call into the host is
// made inside such a use, so a script the host runs then can remove any editor,
// the one in use included, without freeing it under that code.
EditorList* g_removedEditors = nullptr;

void FreeRemovedEditors() {
  if (!g_removedEditors || platform::ControlMessagesInProgress() > 0) return;
  // Freeing destroys windows, whose messages end here again: the list is
  // taken out first.
  EditorList removed = std::move(*g_removedEditors);
  g_removedEditors->clear();
  try {
    removed.clear();
  } catch (...) {
  }
}

// Frees the editor now, or once the uses going on are over.
void Release(std::unique_ptr<TamloEditor> editor) {
  if (platform::ControlMessagesInProgress() == 0) return;  // freed on return
  if (!g_removedEditors) {
    g_removedEditors = new EditorList;
    platform::SetAfterControlMessages(&FreeRemovedEditors);
  }
  editor->SetVisible(false);
  g_removedEditors->push_back(std::move(editor));
}

// The object's editor taken out of the registry without a word to the host;
// null when it has none.
std::unique_ptr<TamloEditor> TakeOut(std::string_view name) {
  const int i = FindEditor(name);
  if (i < 0) return nullptr;
  auto entry = g_attachedEditors->begin() + i;
  std::unique_ptr<TamloEditor> editor = std::move(*entry);
  g_attachedEditors->erase(entry);
  return editor;
}

// Lets a removed editor go, then empties its position variable. The host hears
// of the removal only once the registry is as it will stay: a script it runs
// then may remove, attach or use any editor, and nothing here holds a place in
// the registry across the call.
void Dismiss(std::unique_ptr<TamloEditor> editor) {
  const std::string variable = editor->PositionVariable();
  Release(std::move(editor));
  if (!variable.empty()) SetVariable(variable, "");
}

// Steps 5 to 8 of TamloCreate: a new editor in the object's window, set up as
// the parameters say and filling the window. A failure frees it again, so
// nothing half-made stays in the object.
std::unique_ptr<TamloEditor> NewEditorIn(platform::WindowHandle objectWindow,
                                         ActionParameters parameters) {
  auto editor = std::make_unique<TamloEditor>();
  editor->SetParentWindow(objectWindow);
  editor->SetPositionVariable(parameters[4]);
  editor->SetObjectName(parameters[0]);
  editor->SetShowRuler(true);
  editor->SetBytesPerRow(StrToInt(parameters[1]));
  editor->SetBytesPerColumn(StrToInt(parameters[2]));
  editor->SetGutterWidth(StrToInt(parameters[3]));
  editor->SetDrawGridLines(true);
  editor->SetDrawGutter3D(true);
  editor->SetReadOnlyView(false);
  editor->SetInsertMode(true);
  editor->SetVisible(true);
  editor->FillParent();
  return editor;
}

}  // namespace

EditorList* AttachedEditors() { return g_attachedEditors; }

int FindEditor(std::string_view name) {
  if (!g_attachedEditors) return -1;
  for (size_t i = 0; i < g_attachedEditors->size(); ++i) {
    const TamloEditor* editor = (*g_attachedEditors)[i].get();
    if (editor && SameText(editor->ObjectName(), name)) return static_cast<int>(i);
  }
  return -1;
}

TamloEditor* EditorOf(std::string_view name) {
  const int i = FindEditor(name);
  return i < 0 ? nullptr : (*g_attachedEditors)[static_cast<size_t>(i)].get();
}

bool RemoveEditor(std::string_view name, bool reportMissing) {
  return GuardExport(false, [&] {
    std::unique_ptr<TamloEditor> editor = TakeOut(name);
    if (!editor) {
      if (reportMissing) ReportLastError(NoEditorMessage(name));
      return false;
    }
    Dismiss(std::move(editor));
    return true;
  });
}

bool TamloCreate(ActionParameters parameters) {
  return GuardExport(false, [&] {
    const std::string_view name = parameters[0];
    if (!CheckHostVersion()) {
      ReportLastError(HostTooOldMessage());
      return false;
    }
    RemoveEditor(name, false);
    const platform::WindowHandle objectWindow = QueryObjectWindow(name);
    if (objectWindow == 0) {
      ReportLastError(NoSuchObjectMessage(name));
      return false;
    }
    // A window that is gone (or never was) would leave an editor without one.
    const std::string problem = platform::WindowProblem(objectWindow);
    if (!problem.empty()) {
      ReportLastError(problem);
      return false;
    }
    std::unique_ptr<TamloEditor> editor = NewEditorIn(objectWindow, parameters);
    if (!g_attachedEditors) g_attachedEditors = new EditorList;
    // Room first: when the list cannot grow, the editor is still ours and goes
    // with it, and nothing else has changed.
    if (g_attachedEditors->size() == g_attachedEditors->capacity())
      g_attachedEditors->reserve(2 * g_attachedEditors->size() + 4);
    // A script the host ran during the requests above may have attached an
    // editor to this object meanwhile: the new one replaces it too.
    std::unique_ptr<TamloEditor> replaced = TakeOut(name);
    g_attachedEditors->push_back(std::move(editor));
    if (replaced) Dismiss(std::move(replaced));
    return true;
  });
}

bool TamloRemove(ActionParameters parameters) { return RemoveEditor(parameters[0], true); }

}  // namespace ostrel
