// What the shared library exports: the public API alone, everything else
// stays hidden (the library is built with -fvisibility=hidden).
#pragma once

#define INTERSECT3D_API __attribute__((visibility("default")))
