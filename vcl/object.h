// The root classes of the component library stand-in: TObject, TPersistent and the
// notify event that carries a sender.
#pragma once
#include <functional>

namespace ostrel {

class TObject {
 public:
  virtual ~TObject() = default;
};

// An object whose values can be copied from another of a compatible class.
class TPersistent : public TObject {
 public:
  // Copies what it understands of `source`; sources of other classes are ignored.
  virtual void Assign(const TPersistent* source) { (void)source; }
  // The class's name, as the assignment error names it.
  virtual const char* ClassName() const { return "TPersistent"; }

 protected:
  // Raises EConvertError "Cannot assign a %s to a %s" with the source's class name
  // ("nil" for none) and this one's.
  [[noreturn]] void AssignError(const TPersistent* source) const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace ostrel
