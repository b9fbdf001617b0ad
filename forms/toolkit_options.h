// FLTK's own options (visible focus, dragging text, tooltips) fixed at the
// toolkit's defaults rather than read from its preference files.
#pragma once

// Call before the first widget takes focus or an event arrives. FLTK 1.3
// reads its options from /etc/fltk and ~/.fltk the first time any is asked
// for, and marks both files changed in doing so, so every start rewrote them
// (the system one whenever the program ran as root): the program reads no
// settings and keeps nothing between runs.
void UseToolkitDefaultOptions();
