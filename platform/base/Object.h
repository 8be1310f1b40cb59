#pragma once
// Root classes of the object model. TObject is the polymorphic root every sender of an event is;
// TPersistent adds Assign, the copy of published settings between objects of related classes.
#include <functional>
#include <string>

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class name as the design names the class; streams and registries rely on it.
  virtual std::string ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
public:
  std::string ClassName() const override { return "TPersistent"; }
  // Copies the settings of ASource; raises EConvertError when the classes are unrelated.
  virtual void Assign(const TPersistent& ASource);

protected:
  // Asked by Assign before it fails: lets the destination copy itself into an unrelated source.
  virtual void AssignTo(TPersistent& ADest) const;
};

// Event callbacks take the sender first; a decision the handler may change is passed by reference.
template <class... TArgs>
using TEvent = std::function<void(TObject* Sender, TArgs...)>;
using TNotifyEvent = TEvent<>;

// Calls AHandler when assigned. The handler is copied first: a handler that frees the object
// owning it (and with it the stored callback) still runs to its end on the copy.
template <class TFunction, class... TArgs>
void CallEvent(const TFunction& AHandler, TArgs&&... AArgs) {
  if (!AHandler) return;
  const TFunction handler = AHandler;
  handler(std::forward<TArgs>(AArgs)...);
}
