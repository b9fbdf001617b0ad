// Stopping on a signal as well-behaved filters do: SIGINT, SIGTERM and SIGHUP
// end the reading, what was written ends at a line end, and the tool then
// ends by that same signal, so that whoever sent it sees it.
#pragma once

// From here on, the three signals are caught, each unless it was ignored
// when the tool began (as under nohup). After the first, a second one ends
// the tool at once.
void CatchStopSignals();

// The signal caught, 0 while none is.
int StopSignal() noexcept;

// A descriptor that becomes readable once a signal is caught, so that a wait
// for input can end on it; -1 unless the signals are caught.
int StopSignalFd() noexcept;

// When a signal was caught, ends the process by it, its default action
// restored; otherwise returns.
void EndByStopSignal();
