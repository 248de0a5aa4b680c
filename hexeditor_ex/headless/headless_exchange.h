// The data exchange of the native build, where there is no system clipboard or
// OLE: an in-process clipboard that holds an editor's snapshot or data a test puts
// there, and a format dialog, a modal drag and drop targets that tests script.
#pragma once
#include <functional>
#include <memory>

#include "hexeditor_ex/data_exchange.h"

namespace ostrel::headless {

// What a snapshot offers as the editor's data object would: its own format, text,
// the group descriptor and the file contents, each converted as pasted.
class TSnapshotOffer : public TDataOffer {
 public:
  explicit TSnapshotOffer(std::shared_ptr<const THexDataSnapshot> snapshot)
      : snapshot_(std::move(snapshot)) {}
  bool Offers(TClipFormat format) override { return THexDataSnapshot::Renders(format); }
  void FetchBytes(TClipFormat format, TMemoryStream& bytes) override;
  std::vector<std::string> FetchFileNames() override { return {}; }

 private:
  std::shared_ptr<const THexDataSnapshot> snapshot_;
};

class THeadlessDropTarget : public TDropTargetControl {
 public:
  bool Active() const override { return active_; }
  void SetActive(bool active) override;
  int Registrations() const { return registrations_; }

 private:
  bool active_ = false;
  int registrations_ = 0;
};

class THeadlessExchange : public TDataExchange {
 public:
  // The format dialog: answers as the dialog would. Unset: cancelled.
  std::function<bool(const TClipFormats& candidates, TClipFormat preselected, bool& hexText,
                     TClipFormat& chosen)>
      Chooser;
  // The modal drag, given what is dragged. Unset: cancelled.
  std::function<TDragOutcome(TDataOffer& dragged)> Drag;

  // Foreign data on the clipboard: each ClipboardOffer asks the factory.
  void SetForeignClipboard(std::function<std::unique_ptr<TDataOffer>()> factory);
  // Empties the clipboard and forgets the scripts.
  void Reset();
  int Users() const { return users_; }

  void AddUser() override { ++users_; }
  void RemoveUser() override { --users_; }
  std::shared_ptr<void> NewDataObject(std::unique_ptr<THexDataSnapshot> snapshot) override;
  void SetClipboard(const std::shared_ptr<void>& dataObject) override;
  bool IsCurrentClipboard(const std::shared_ptr<void>& dataObject) override;
  void FlushClipboard() override;
  void EmptyClipboard() override;
  std::unique_ptr<TDataOffer> ClipboardOffer() override;
  bool ChooseFormat(platform::WindowHandle owner, const TClipFormats& candidates,
                    TClipFormat preselected, bool& hexText, TClipFormat& chosen) override;
  TDragOutcome DoDragDrop(const std::shared_ptr<void>& dataObject) override;
  std::unique_ptr<TDropTargetControl> NewDropTarget(THexEditorEx& editor) override;

 private:
  int users_ = 0;
  std::shared_ptr<void> owner_;                         // the data object set, until flushed
  std::shared_ptr<const THexDataSnapshot> contents_;    // what pasting gives
  std::function<std::unique_ptr<TDataOffer>()> foreign_;
};

THeadlessExchange& HeadlessExchange();

}  // namespace ostrel::headless
