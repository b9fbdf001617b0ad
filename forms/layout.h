// The stored layout of a form: the window and its controls as plain data,
// in creation order, at the density they were drawn for. TForm builds the
// window from it and binds the form's references and handlers as its rows
// say; behaviour code holds no coordinate or caption.
#pragma once

#include <span>

enum class TControlKind { Label, Bevel, Button, Edit, Memo };

class TForm;
class TControl;
class TObject;

// Sets a form's published reference to its control; false when the control
// is not of the reference's kind. Published<&TForm1::Edit1> (forms/form.h)
// makes one.
using TFieldBinding = bool (*)(TForm& form, TControl& control);
// Runs a form's published handler. Handler<&TForm1::Button1Click> makes one.
using THandlerBinding = void (*)(TForm& form, TObject* sender);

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
  TFieldBinding Field;           // the form's reference to it, or nullptr
  THandlerBinding OnClick;       // the form's handler of its click, or nullptr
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
