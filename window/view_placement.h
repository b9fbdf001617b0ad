// Where the view opens: wholly on the screen and clear of the main window,
// beside it when there is room, else below or above it, else on the side
// with the most room, as large as that room allows. Plain arithmetic on
// pixel rectangles, so every screen can be tried without one.
#pragma once

struct TScreenBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const TScreenBox&) const = default;
};

bool Overlap(const TScreenBox& a, const TScreenBox& b);

// box moved as little as puts it inside area (its left and top edges in
// area when it is the larger), as X servers and window managers keep a
// window on the screen.
TScreenBox KeptOnScreen(const TScreenBox& box, const TScreenBox& area);

// The view's outer frame, wanted width x height, in area beside main (which
// it keeps gap away from, once main is kept on the screen). Tried in turn:
// right, left, below, above, each at the full size; failing all, the side
// whose room shows the most of it, the view shrunk to that room. Only where
// that room is narrower or lower than least does the view stand over main,
// at least that large and still wholly in area.
TScreenBox ViewPlacement(const TScreenBox& main, const TScreenBox& area, int width, int height,
                         int least, int gap);
