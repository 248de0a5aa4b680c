// THexEditorEx: construction defaults and the backup kept when a save replaces
// the document's file.
#include "hexeditor_ex/hex_editor_ex.h"

#include "platform/file_system.h"
#include "vcl/exceptions.h"
#include "vcl/file_stream.h"

namespace ostrel {

THexEditorEx::THexEditorEx() {
  // The plain settings and the print options have their defaults from the
  // member initialisers.
  printFont_.Assign(&Font());
  dropTarget_ = DataExchange().NewDropTarget(*this);  // last, inactive
}

THexEditorEx::~THexEditorEx() {
  // The window outlives this part of the editor: its object must not reach it.
  accessible_.reset();
  FindServices().EditorGone(*this);
  ShutDownDataExchange();
}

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

std::string THexEditorEx::BackupForSave() {
  if (!createBackup_ || !HasChanges() || !platform::Files().FileExists(FileName())) return {};
  return BackupFileName();
}

namespace {

// Whether the file could be deleted or moved now: not write-protected and not held
// open by another program.
bool MayGo(const std::string& path) {
  return platform::Files().Open(path, platform::FileAccess::ReadWrite, platform::FileShare::None,
                                platform::FileCreate::OpenExisting) != nullptr;
}

}  // namespace

void THexEditorEx::BeforeOverwriteFile() {
  TCustomHexEditor::BeforeOverwriteFile();
  const std::string backup = BackupForSave();
  if (backup.empty()) return;
  platform::FileSystem& files = platform::Files();
  // The backup itself is made once the new contents are complete; what would
  // refuse it is refused now, before anything is written.
  if (files.FileExists(backup) && !MayGo(backup)) {
    throw EHexException(Format(msg::kCannotDeletePreviousBackup, backup, files.LastErrorText()));
  }
  if (!MayGo(FileName())) {
    throw EHexException(Format(msg::kCannotCreateBackup, backup, files.LastErrorText()));
  }
}

void THexEditorEx::ReplaceOwnFile(TReplacingFileStream& file) {
  const std::string backup = BackupForSave();
  if (backup.empty()) return TCustomHexEditor::ReplaceOwnFile(file);
  file.Finish();
  platform::FileSystem& files = platform::Files();
  // The old backup steps aside rather than being deleted, and goes only once the
  // new file is in place, so that a failure can put it back. (Should even that
  // fail, it stays complete under the name it stepped aside to.)
  std::string aside;
  if (files.FileExists(backup)) {
    aside = platform::UnusedNameBeside(files, backup, ".tmp");
    if (aside.empty()) {
      throw EHexException(Format(msg::kCannotDeletePreviousBackup, backup,
                                 platform::kNoUnusedNameText));
    }
    if (!files.MoveFile(backup, aside)) {
      throw EHexException(Format(msg::kCannotDeletePreviousBackup, backup, files.LastErrorText()));
    }
  }
  if (!file.PutInPlace(backup)) {
    const std::string reason = files.LastErrorText();
    if (!aside.empty()) files.MoveFile(aside, backup);
    throw EHexException(Format(msg::kCannotCreateBackup, backup, reason));
  }
  if (!aside.empty()) files.DeleteFile(aside);
}

}  // namespace ostrel
