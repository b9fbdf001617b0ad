// The kernel's faults as the public API's.
#pragma once

#include "intersect3d/faults.h"
#include "numbers/faults.h"

intersect3d::TFault PublicOf(::TFault fault);

// Raises fault's public exception; nothing for None.
void RaisePublic(::TFault fault);
