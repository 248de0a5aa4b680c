// Hex text conversions. A file's data is held in memory once, in the hidden
// editor; hex text goes to a file a piece at a time, and comes from a file a
// piece at a time or from a copy of a variable, decoded into a block that
// becomes the empty editor's data. Every step that can fail comes before the
// target is written, except writing it; and that goes into a new file that takes
// the target's place only when complete, so a failure leaves every file as it
// was, the source too when it is also the target.
#include "plugin/conversions.h"

#include <string>

#include "platform/control_window.h"
#include "plugin/export_guard.h"
#include "plugin/host_interface.h"
#include "plugin/tamlo_editor.h"
#include "vcl/exceptions.h"
#include "vcl/file_stream.h"

namespace ostrel {

namespace {

constexpr char kShellWindowClass[] = "Progman";
constexpr char kShellWindowTitle[] = "Program Manager";
constexpr char kNoHostVariables[] = "The host has not handed over its variables";

// The hidden editor of one conversion: 0 by 0 pixels inside the desktop shell's
// window, so it never shows in the publication. Where there is no shell window
// (under Wine; on a system without Explorer) it stays without a window, which
// nothing in a conversion needs.
void Hide(TamloEditor& editor) {
  editor.SetWidth(0);
  editor.SetHeight(0);
  editor.SetParentWindow(platform::FindTopLevelWindow(kShellWindowClass, kShellWindowTitle));
}

// Writes the editor's data as hex text into the file, no line break, header or
// terminator, replacing any file of that name once the text is complete.
void WriteHexTextFile(const std::string& name, TamloEditor& editor) {
  TReplacingFileStream file(name);
  editor.WriteDataAsHexText(file);
  file.Commit();
}

// Writes the editor's data into the target, replacing it once complete. This is
// SaveToFile's writing without its check of the document's own file: the
// temporary document is named "Untitled" (or "---" without a window), and a
// target of that name is a file of the author's, which SaveToFile would take
// for the document's own and refuse to write over.
void SaveData(TamloEditor& editor, const std::string& target) {
  TReplacingFileStream file(target);
  editor.SaveToStream(file);
  file.Commit();
}

// The source's data as hex text, for a variable.
std::string HexTextOfFile(const std::string& source) {
  TamloEditor editor;
  Hide(editor);
  editor.LoadFromFile(source);
  return editor.DataAsHexText();
}

void DecodeIntoFile(const std::string& text, const std::string& target) {
  TamloEditor editor;
  Hide(editor);
  editor.SetDataAsHexText(text);
  SaveData(editor, target);
}

// The hex text file is opened for reading and writing, so a read-only file
// cannot be converted. It is closed before the target is created, since the
// target may be the same file.
void DecodeFileIntoFile(const std::string& hexTextFile, const std::string& target) {
  TamloEditor editor;
  Hide(editor);
  {
    TFileStream text(hexTextFile, fmOpenReadWrite | fmShareDenyNone);
    editor.SetDataAsHexText(text);
  }
  SaveData(editor, target);
}

}  // namespace

// A failure of any step ends the action: the guard stores its message in
// "[LastError]" and answers false, and the scopes release the editor, files and
// buffers.
bool TamloFileToHex(ActionParameters parameters) {
  return GuardExport(false, [&] {
    TamloEditor editor;
    Hide(editor);
    editor.LoadFromFile(parameters[0]);
    WriteHexTextFile(parameters[1], editor);
    return true;
  });
}

bool TamloToFile(ActionParameters parameters) {
  return GuardExport(false, [&] {
    DecodeFileIntoFile(parameters[0], parameters[1]);
    return true;
  });
}

bool TamloFileToHexVar(ActionParameters parameters) {
  return GuardExport(false, [&] {
    if (!HostSetVariable) throw Exception(kNoHostVariables);
    const std::string text = HexTextOfFile(parameters[0]);
    // Handed over as it is: the host copies it, and a copy of our own would
    // hold the text twice.
    HostSetVariable(parameters[1], text.c_str());
    return true;
  });
}

bool TamloVarToFile(ActionParameters parameters) {
  return GuardExport(false, [&] {
    if (!HostGetVariable) throw Exception(kNoHostVariables);
    // Copied at once: the host keeps its own.
    DecodeIntoFile(GetVariable(parameters[0]), parameters[1]);
    return true;
  });
}

}  // namespace ostrel
