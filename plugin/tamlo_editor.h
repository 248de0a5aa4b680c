// TamloEditor: the editor the plug-in attaches to NeoBook objects, and the hidden
// one each conversion works with. It keeps every default of THexEditorEx.
#pragma once
#include <cstdint>
#include <string>

#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel {

// The message NeoBook sends an attached editor to keep it in step with its
// object: WM_USER + 250, with the request in LParam.
inline constexpr unsigned kHostControlMessage = 0x400 + 250;
enum HostControl : intptr_t {
  kHostFitToObject = 4,  // fill the parent's client area again, shown
  kHostPaintInto = 5,    // paint the current image into the device context WParam
  kHostClearResult = 6,  // answer 0
  kHostDisable = 7,
  kHostEnable = 8,
};

// Host tools (nbhost) ask an attached editor where it shows a byte with this
// registered message: WParam the position, LParam 1 for the character pane and
// 0 for the hex pane. The answer is the centre of the byte's cell (its first
// nibble in the hex pane) in client pixels, x in the low and y in the high 16
// bits, or -1 when the cell is not in view.
inline constexpr char kCellOfPositionMessageName[] = "Ostrel.CellOfPosition";

class TamloEditor : public THexEditorEx {
 public:
  // The NeoBook variable that receives the caret position; may be empty.
  const std::string& PositionVariable() const { return positionVariable_; }
  void SetPositionVariable(const std::string& value) { positionVariable_ = value; }
  // The NeoBook object the editor is attached to.
  const std::string& ObjectName() const { return objectName_; }
  void SetObjectName(const std::string& value) { objectName_ = value; }
  // Screen readers name the editor after its object.
  std::string AccessibleObjectName() const override { return objectName_; }

  // Places the editor at 0,0 of its parent window with the size of the parent's
  // client area, and shows it.
  void FillParent();

  // One request of the host's control message; the message's answer.
  intptr_t HostControl(uintptr_t wParam, intptr_t lParam);

  // A click writes the caret's offset text into PositionVariable, also when its
  // name is empty; OnClick is not fired.
  void Click() override;

  // The answer to the cell query of host tools (see kCellOfPositionMessageName).
  intptr_t CellOfPosition(int32_t position, bool inChar);

 protected:
  bool WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                     intptr_t& result) override;

 private:
  std::string positionVariable_;
  std::string objectName_;
};

}  // namespace ostrel
