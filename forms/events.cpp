#include "forms/events.h"

namespace {

// A plain pointer, constant-initialised: the application's constructor may
// run before this translation unit's dynamic initialisation would.
TEventExceptionHook g_hook = nullptr;

}  // namespace

void SetEventExceptionHook(TEventExceptionHook hook) noexcept { g_hook = hook; }

void DispatchEvent(TObject* Sender, const TNotifyEvent& handler) {
  if (!handler) return;
  try {
    handler(Sender);
  } catch (...) {
    if (!g_hook) throw;
    g_hook(Sender);
  }
}
