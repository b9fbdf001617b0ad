// Running an event handler, and where what it lets escape goes. Below the
// controls, so a control raises events without knowing the application.
#pragma once

#include "forms/component.h"

// Called inside a catch block with the Sender of the handler that raised.
using TEventExceptionHook = void (*)(TObject* Sender);

// The application installs its handler here when it is created.
void SetEventExceptionHook(TEventExceptionHook hook) noexcept;

// Runs handler (when set) for Sender; what it lets escape goes to the hook
// and the event loop goes on. Without a hook the exception passes on.
void DispatchEvent(TObject* Sender, const TNotifyEvent& handler);
