// The stored layout of a form: the window and its controls as plain data,
// in creation order, at the density they were drawn for. TForm builds the
// window from it; behaviour code holds no coordinate or caption.
#pragma once

#include <span>

enum class TControlKind { Label, Bevel, Button, Edit, Memo };

// The system colours the layouts name; the layer maps them onto FLTK's
// colours after FLTK has read the desktop's.
enum class TColor { clBtnFace, clWindow, clWindowText };

struct TFontLayout {
  const char* Name;  // face name; a sans face with Cyrillic stands in when absent
  int Height;        // negative: a character height of -Height pixels
  TColor Color;
};

struct TControlLayout {
  const char* Name;
  TControlKind Kind;
  int Left, Top, Width, Height;  // in the client area
  const char* Caption;           // nullptr: no caption
  int TabOrder;                  // -1: not a tab stop
  const TFontLayout* Font;       // nullptr: the form's font
  const char* OnClick;           // published method name, or nullptr
};

inline constexpr int NoTabStop = -1;

struct TFormLayout {
  const char* Name;
  int Left, Top, Width, Height;  // outer frame on the screen, frame included
  const char* Caption;
  TColor Color;
  TFontLayout Font;
  int PixelsPerInch;
  std::span<const TControlLayout> Controls;
  const char* const* Icon;  // XPM data, or nullptr
};
