// TamloEditor: the editor the plug-in attaches to NeoBook objects, and the hidden
// one each conversion works with. It keeps every default of THexEditorEx.
#pragma once
#include <string>

#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel {

// The host's control message (0x4FA: resize, paint into a DC, enable, disable)
// arrives through WindowMessage, and a click writes the caret position into
// PositionVariable; both come with the attached editors.
class TamloEditor : public THexEditorEx {
 public:
  // The NeoBook variable that receives the caret position; may be empty.
  const std::string& PositionVariable() const { return positionVariable_; }
  void SetPositionVariable(const std::string& value) { positionVariable_ = value; }
  // The NeoBook object the editor is attached to.
  const std::string& ObjectName() const { return objectName_; }
  void SetObjectName(const std::string& value) { objectName_ = value; }

 private:
  std::string positionVariable_;
  std::string objectName_;
};

}  // namespace ostrel
