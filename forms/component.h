// The roots of everything a form holds: objects, owned components, and the
// event handler type.
#pragma once

#include <functional>
#include <string>

class TObject {
 public:
  virtual ~TObject() = default;
};

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner) : Owner(owner) {}
  TComponent* const Owner;
  std::string Name;
};

// An event handler; Sender is the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;
