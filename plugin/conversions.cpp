// Hex text conversions. A file's data is held in memory once, in the hidden
// editor, and goes to a file as hex text a piece at a time. Hex text comes from
// a file a piece at a time or from a copy of a variable, and each piece is
// decoded in place and written at once: the decoded data is never held whole,
// which spares its memory and a pass over it. Every step that can fail comes
// before the target is written, except writing it; and that goes into a new file
// that takes the target's place only when complete, so a failure leaves every
// file as it was, the source too when it is also the target.
#include "plugin/conversions.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "hexeditor/hex_codec.h"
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

// Hex text read a piece at a time: small enough to stay in the caches between
// reading, decoding and writing.
constexpr size_t kHexTextPiece = size_t{1} << 20;

// Decodes hex text a piece at a time into a stream. The hidden editor's nibble
// order is the normal one (SwapNibbles is false), and digits pair across pieces.
class HexTextDecoder {
 public:
  explicit HexTextDecoder(TStream& target) : target_(target) {}

  // Overwrites the piece with its bytes, which are written into the target.
  void Decode(char* piece, size_t count) {
    size_t written = 0;
    HexTextToBytes(piece, reinterpret_cast<uint8_t*>(piece), count, false, pending_, written);
    target_.WriteBuffer(piece, static_cast<int64_t>(written));
  }

 private:
  TStream& target_;
  int pending_ = -1;  // a digit whose partner starts the next piece
};

// The source's data as hex text, for a variable.
std::string HexTextOfFile(const std::string& source) {
  TamloEditor editor;
  Hide(editor);
  editor.LoadFromFile(source);
  return editor.DataAsHexText();
}

// Decodes the text (a copy of the caller's) in place into the target.
void DecodeIntoFile(std::string text, const std::string& target) {
  TReplacingFileStream file(target);
  HexTextDecoder decoder(file);
  for (size_t at = 0; at < text.size(); at += kHexTextPiece) {
    decoder.Decode(text.data() + at, std::min(kHexTextPiece, text.size() - at));
  }
  file.Commit();
}

// The hex text file is opened for reading and writing, so a read-only file
// cannot be converted. It is opened once before the target's replacement is
// made, so that its own failures come first, and again to be read: the target
// may be this very file, which the replacement opens alone to check it and
// which must be closed again before the new file takes its place.
void DecodeFileIntoFile(const std::string& hexTextFile, const std::string& target) {
  constexpr uint16_t kMode = fmOpenReadWrite | fmShareDenyNone;
  { TFileStream check(hexTextFile, kMode); }
  TReplacingFileStream file(target);
  {
    TFileStream text(hexTextFile, kMode);
    HexTextDecoder decoder(file);
    int64_t remaining = text.Size();
    std::string piece(static_cast<size_t>(std::min<int64_t>(remaining, kHexTextPiece)), '\0');
    while (remaining > 0) {
      const int64_t got = text.Read(piece.data(), static_cast<int64_t>(piece.size()));
      if (got <= 0) break;
      decoder.Decode(piece.data(), static_cast<size_t>(got));
      remaining -= got;
    }
  }
  file.Commit();
}

}  // namespace

// A failure of any step ends the action: the guard stores its message in
// "[LastError]" and answers false, and the scopes release the editor, files and
// buffers. Decoding needs no editor: hex text becomes the target's bytes as it
// would through the hidden editor's data.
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
