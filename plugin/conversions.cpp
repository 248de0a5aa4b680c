// Hex text conversions. Between files, the data is never held whole: the
// source is read, converted and written a piece at a time, each piece small
// enough to stay in the caches, which spares the memory of the data and a pass
// over it. Hex text from a variable is decoded the same way from a copy of the
// value; only hex text for a variable, which is one string anyway, is made from
// the data of a hidden editor. Every step that can fail comes before the target
// is written, except writing it; and that goes into a new file that takes the
// target's place only when complete, so a failure leaves every file as it was,
// the source too when it is also the target.
#include "plugin/conversions.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "hexeditor/hex_codec.h"
#include "hexeditor/hex_messages.h"
#include "platform/control_window.h"
#include "platform/file_system.h"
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

// The hidden editor of TamloFileToHexVar: 0 by 0 pixels inside the desktop
// shell's window, so it never shows in the publication. Where there is no shell window
// (under Wine; on a system without Explorer) it stays without a window, which
// nothing in the conversion needs.
void Hide(TamloEditor& editor) {
  editor.SetWidth(0);
  editor.SetHeight(0);
  editor.SetParentWindow(platform::FindTopLevelWindow(kShellWindowClass, kShellWindowTitle));
}

// The hex text of the conversions has the normal nibble order, a new editor's
// (SwapNibbles false).
constexpr bool kSwapNibbles = false;
// Bytes encoded at a time, and characters of hex text decoded at a time.
constexpr int64_t kBytesPiece = int64_t{256} << 10;
constexpr size_t kHexTextPiece = size_t{1} << 20;

// Refuses a source as the editor's load refuses it, with its text: nothing of
// that name, a folder, a pipe, a file nobody may read now.
void CheckSource(const std::string& source) {
  using platform::FileAccess, platform::FileShare, platform::FileCreate;
  platform::FileSystem& files = platform::Files();
  if (!files.FileExists(source) ||
      !files.Open(source, FileAccess::Read, FileShare::ReadWrite, FileCreate::OpenExisting)) {
    throw EFOpenError(Format(msg::kCannotOpenFile, source, files.LastErrorText()));
  }
}

// The source's bytes as hex text in the target: no line break, header or
// terminator. The source is opened once to be checked before the target's
// replacement is made, so that its failures come first, and again to be read:
// the target may be this very file, which the replacement opens alone to check
// it and which must be closed again before the new file takes its place.
void EncodeFileIntoFile(const std::string& source, const std::string& target) {
  CheckSource(source);
  TReplacingFileStream file(target);
  {
    TFileStream data(source, fmOpenRead | fmShareDenyNone);
    const int64_t size = data.Size();
    std::string bytes(static_cast<size_t>(std::min(size, kBytesPiece)), '\0');
    std::string text(2 * bytes.size() + 1, '\0');  // and the codec's closing zero
    for (int64_t at = 0, count = 0; at < size; at += count) {
      count = std::min(size - at, kBytesPiece);
      data.ReadBuffer(bytes.data(), count);
      BytesToHexText(reinterpret_cast<const uint8_t*>(bytes.data()), text.data(),
                     static_cast<size_t>(count), kSwapNibbles);
      file.WriteBuffer(text.data(), 2 * count);
    }
  }
  file.Commit();
}

// Decodes hex text a piece at a time into a stream; digits pair across pieces.
class HexTextDecoder {
 public:
  explicit HexTextDecoder(TStream& target) : target_(target) {}

  // Overwrites the piece with its bytes, which are written into the target.
  void Decode(char* piece, size_t count) {
    size_t written = 0;
    HexTextToBytes(piece, reinterpret_cast<uint8_t*>(piece), count, kSwapNibbles, pending_,
                   written);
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
// cannot be converted; and, as the source of EncodeFileIntoFile, once to be
// checked and again to be read.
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
// buffers.
bool TamloFileToHex(ActionParameters parameters) {
  return GuardExport(false, [&] {
    EncodeFileIntoFile(parameters[0], parameters[1]);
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
