// A program that links the library and includes a layer's header: it must
// not build (library_include_check), since the library's include path holds
// its public headers alone, as an installed tree does.
#include <intersect3d/intersect3d.h>

#include "kernel/geometry.h"

TPoint3 ProbePoint() { return {}; }
