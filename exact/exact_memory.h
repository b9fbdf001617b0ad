// GMP's memory through functions of ours, so that running out of it ends as
// running out anywhere else does, and so that the numbers of one line after
// another reuse the same blocks rather than asking the system each time.
#pragma once

// From here on GMP takes its memory here. An allocation that cannot be had
// calls the new handler, as operator new does, and then throws
// std::bad_alloc through GMP's frames. A number whose growth failed may be
// left holding a block it already gave back: giving it back again does
// nothing, so unwinding past it is safe; nothing may use such a number
// after the throw but its destructor. Each thread keeps the blocks given
// back on it for its next numbers (a few hundred KiB of each size at most).
void UseExactMemory();
