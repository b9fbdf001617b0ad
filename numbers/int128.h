// The compiler's 128-bit integers, under one name each for every layer.
#pragma once

// __extension__: ISO C++ has no 128-bit integer, and the presets are pedantic.
__extension__ typedef unsigned __int128 TUInt128;
__extension__ typedef __int128 TInt128;
