// THexEditorEx: construction defaults and the backup made before a save writes
// over the document's file.
#include "hexeditor_ex/hex_editor_ex.h"

#include "platform/file_system.h"
#include "vcl/exceptions.h"

namespace ostrel {

THexEditorEx::THexEditorEx() {
  // The plain settings have their defaults from the member initialisers. The
  // print options object comes here with the print settings, the drop target
  // (last, inactive) with drag and drop.
  printFont_.Assign(&Font());
}

// Releasing the clipboard data object and freeing the drop target come here with
// the clipboard work.
THexEditorEx::~THexEditorEx() = default;

void THexEditorEx::SetPrintFont(const TFont& font) {
  printFont_.Assign(&font);
  useEditorFontForPrinting_ = false;
}

std::string THexEditorEx::BackupFileName() const {
  // Windows drops trailing dots and blanks from a name, so such an extension
  // would name the file itself: deleting the "old backup" would delete the file.
  if (backupExtension_.find_first_not_of(". ") == std::string::npos) return std::string();
  return FileName() + backupExtension_;
}

void THexEditorEx::BeforeOverwriteFile() {
  TCustomHexEditor::BeforeOverwriteFile();
  if (!createBackup_ || !HasChanges()) return;
  platform::FileSystem& files = platform::Files();
  if (!files.FileExists(FileName())) return;
  const std::string backup = BackupFileName();
  if (backup.empty()) return;
  if (files.FileExists(backup) && !files.DeleteFile(backup)) {
    throw EHexException(Format(msg::kCannotDeletePreviousBackup, backup, files.LastErrorText()));
  }
  if (!files.MoveFile(FileName(), backup)) {
    throw EHexException(Format(msg::kCannotCreateBackup, backup, files.LastErrorText()));
  }
}

}  // namespace ostrel
