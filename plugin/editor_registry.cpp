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
// Editors removed while a message of an editor window was being handled (a
// script run from inside a modal loop of the reader's paste, say): hidden and
// out of the registry, freed once the outermost message has been handled, since
// the code handling it may still use them.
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

// Frees the editor now, or once the messages being handled are over.
void Release(std::unique_ptr<TamloEditor> editor) {
  if (platform::ControlMessagesInProgress() == 0) return;  // freed on return
  if (!g_removedEditors) {
    g_removedEditors = new EditorList;
    platform::SetAfterControlMessages(&FreeRemovedEditors);
  }
  editor->SetVisible(false);
  g_removedEditors->push_back(std::move(editor));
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
    const int i = FindEditor(name);
    if (i < 0) {
      if (reportMissing) ReportLastError(NoEditorMessage(name));
      return false;
    }
    auto entry = g_attachedEditors->begin() + i;
    if (!(*entry)->PositionVariable().empty()) SetVariable((*entry)->PositionVariable(), "");
    // Out of the list before it goes: its window's last messages, sent while it
    // is freed, find a registry without it.
    std::unique_ptr<TamloEditor> editor = std::move(*entry);
    g_attachedEditors->erase(entry);
    Release(std::move(editor));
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
    std::unique_ptr<TamloEditor> editor = NewEditorIn(objectWindow, parameters);
    if (!g_attachedEditors) g_attachedEditors = new EditorList;
    // When the list cannot grow, the editor is still ours and goes with it.
    g_attachedEditors->push_back(std::move(editor));
    return true;
  });
}

bool TamloRemove(ActionParameters parameters) { return RemoveEditor(parameters[0], true); }

}  // namespace ostrel
