#include "forms/events.h"

namespace {

// A plain pointer, constant-initialised: the application's constructor may
// run before this translation unit's dynamic initialisation would.
TEventExceptionHook gHook = nullptr;

}  // namespace

void SetEventExceptionHook(TEventExceptionHook hook) noexcept { gHook = hook; }

void DispatchEvent(TObject* Sender, const TNotifyEvent& handler) {
  if (!handler) return;
  try {
    handler(Sender);
  } catch (...) {
    if (!gHook) throw;
    gHook(Sender);
  }
}
