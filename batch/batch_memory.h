// Running out of memory without aborting: a throw of std::bad_alloc needs a
// little memory itself, which a process at its limit may not have.
#pragma once

// Sets aside a reserve that the first failed allocation gives back before
// std::bad_alloc is thrown, so that the throw and what its handlers write
// have room. Under a limit of address space, first readies the process to
// work within it (shared arenas, the main thread's stack grown). False when
// even the reserve could not be had: then there is no room to answer
// anything.
bool KeepMemoryForOutOfMemory();
