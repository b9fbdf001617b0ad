#include "forms/controls.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include "forms/clipboard.h"
#include "forms/events.h"
#include "forms/memo_widget.h"
#include "forms/widgets.h"

namespace {

// Less than a paste may bring: FLTK 1.3 counts a field's bytes in an int,
// and its doubling of the buffer can loop for ever on reaching 2^30.
constexpr int kFieldMaximumSize = static_cast<int>(kPasteLimit - 1);

// Placements hold plain integers so that controls.h needs no FLTK header; these casts restore
// FLTK's types.
Fl_Color Color(unsigned c) { return static_cast<Fl_Color>(c); }
Fl_Font Face(int f) { return static_cast<Fl_Font>(f); }
Fl_Fontsize Size(int s) { return static_cast<Fl_Fontsize>(s); }

// Returns the pointer it was given, with its type kept, so it can wrap a new expression inside a
// constructor's initialiser.
template <class W>
W* LabelWidget(W* w, const TControlPlacement& place) {
  w->labelfont(Face(place.FontFace));
  w->labelsize(Size(place.FontSize));
  w->labelcolor(Color(place.FontColor));
  return w;
}

// FLTK keeps the font of typed text apart from the label's, so fields and memos need these setters
// instead of LabelWidget's.
template <class W>
W* TextWidget(W* w, const TControlPlacement& place) {
  w->textfont(Face(place.FontFace));
  w->textsize(Size(place.FontSize));
  w->textcolor(Color(place.FontColor));
  return w;
}

// An FLTK widget joins the current group on construction, and that group deletes it, so the bare
// new here has no matching delete.
Fl_Box* NewLabel(const TControlPlacement& p) {
  auto* box = LabelWidget(new Fl_Box(p.Left, p.Top, p.Width, p.Height), p);
  box->box(FL_NO_BOX);
  // Captions are sized for the original face; a wider fallback face must
  // still show all of them, so no clipping.
  box->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
  return box;
}

Fl_Box* NewBevel(const TControlPlacement& p) {
  auto* box = new Fl_Box(p.Left, p.Top, p.Width, p.Height);
  // A frame type draws only the edge and leaves the inside unpainted, so controls it surrounds are
  // not covered.
  box->box(FL_THIN_DOWN_FRAME);
  return box;
}

// The void pointer must be exactly the TButton* that the constructor registered, since the cast
// back is unchecked.
void ButtonPressed(Fl_Widget*, void* button) { static_cast<TButton*>(button)->Click(); }

Fl_Input* NewEdit(const TControlPlacement& p) {
  auto* input = TextWidget(new TFieldWidget(p.Left, p.Top, p.Width, p.Height), p);
  // FLTK keeps 32767 bytes of a paste and drops the rest unsaid; a field
  // takes whatever is pasted into it.
  input->maximum_size(kFieldMaximumSize);
  return input;
}

// The editor has no text buffer yet; TMemo's constructor attaches one.
Fl_Text_Editor* NewMemo(const TControlPlacement& p) {
  auto* editor = TextWidget(new TMemoWidget(p.Left, p.Top, p.Width, p.Height), p);
  editor->box(FL_DOWN_BOX);
  // Long lines wrap at the box's edge, with no horizontal scroll bar.
  editor->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  // Unbound, Tab reaches the window, which moves the focus on.
  editor->add_key_binding(FL_Tab, FL_TEXT_EDITOR_ANY_STATE, Fl_Text_Editor::kf_ignore);
  return editor;
}

// Unchecked casts: use Editor only on a TMemo and Input only on a TEdit, whose constructors made
// widgets of those types.
Fl_Text_Editor* Editor(const TControl& c) { return static_cast<Fl_Text_Editor*>(c.Handle()); }
Fl_Input* Input(const TControl& c) { return static_cast<Fl_Input*>(c.Handle()); }

}  // namespace

TLabel::TLabel(TComponent* owner, const TControlPlacement& place)
    : TControl(owner, NewLabel(place)) {}

std::string TLabel::GetText() const {
  const char* s = Handle()->label();
  // FLTK returns null for a label never set, and a std::string cannot be built from null.
  return s ? s : "";
}

// copy_label makes the widget keep its own copy, so text may be a temporary.
void TLabel::SetText(const std::string& text) { Handle()->copy_label(text.c_str()); }

TBevel::TBevel(TComponent* owner, const TControlPlacement& place)
    : TControl(owner, NewBevel(place)) {}

TButton::TButton(TComponent* owner, const TControlPlacement& place)
    : TControl(owner,
               LabelWidget(new TPushButtonWidget(place.Left, place.Top, place.Width, place.Height),
                           place)) {
  // The widget keeps this raw pointer, so the control must stay at its address while the button
  // can still be pressed.
  Handle()->callback(ButtonPressed, this);
}

std::string TButton::GetText() const {
  const char* s = Handle()->label();
  return s ? s : "";
}

void TButton::SetText(const std::string& text) { Handle()->copy_label(text.c_str()); }

void TButton::Click() { DispatchEvent(this, OnClick); }

TEdit::TEdit(TComponent* owner, const TControlPlacement& place) : TControl(owner, NewEdit(place)) {
  // Set in the body because the widget is built before this object is complete. NewEdit makes a
  // TFieldWidget, which is what allows the cast.
  static_cast<TFieldWidget*>(Handle())->Owner(this);
}

// The cursor and the mark are the two ends of the selection; when equal, nothing is selected.
bool TEdit::HasSelection() const { return Input(*this)->position() != Input(*this)->mark(); }

void TEdit::CutToClipboard() {
  if (!HasSelection()) return;
  // Copy comes first because cut deletes the selection without saving it. The argument 1 names the
  // clipboard, not the primary selection.
  Input(*this)->copy(1);
  Input(*this)->cut();
}

void TEdit::CopyToClipboard() {
  if (HasSelection()) Input(*this)->copy(1);
}

// Called directly, this lets EPasteError reach the caller; PasteRequested wraps the same work in
// DispatchEvent.
void TEdit::PasteFromClipboard() { PasteSelection(*Handle(), true); }

// Puts the cursor at the end and the mark at 0: a text of 5 bytes gets position 5 and mark 0.
void TEdit::SelectAll() { Input(*this)->position(Input(*this)->size(), 0); }

void TEdit::PasteRequested(bool clipboard) {
  DispatchEvent(this, [this, clipboard](TObject*) { PasteSelection(*Handle(), clipboard); });
}

namespace {

// The buffer FLTK makes for a paste into a field: the field's text and the
// paste's, trailing blanks dropped, before the selection goes.
std::size_t BufferForPaste(const Fl_Input& input, std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return static_cast<std::size_t>(input.size()) + text.size();
}

}  // namespace

// Whatever brought it, a paste is checked here, before OnPaste and FLTK see
// it; a refused one is kept from the field, the message shown.
bool TEdit::TakePaste(const char* text, int length) {
  if (!text || length <= 0) return false;
  bool kept = true;
  const std::string pasted(text, static_cast<std::size_t>(length));
  DispatchEvent(this, [&](TObject* sender) {
    CheckPastedText(pasted);
    if (OnPaste && OnPaste(sender, pasted)) return;
    CheckPastedSize(BufferForPaste(*Input(*this), pasted));
    kept = false;
  });
  return kept;
}

void TEdit::ContextMenuRequested(int x, int y) {
  // Read once before the menu opens, to enable or grey both Cut and Copy.
  const bool selected = HasSelection();
  std::vector<TMenuItem> items = {
      {"Вырезать", [this](TObject*) { CutToClipboard(); }, selected, FL_CTRL + 'x'},
      {"Копировать", [this](TObject*) { CopyToClipboard(); }, selected, FL_CTRL + 'c'},
      {"Вставить", [this](TObject*) { PasteFromClipboard(); }, true, FL_CTRL + 'v'},
      MenuDivider(),
      {"Выделить всё", [this](TObject*) { SelectAll(); }, Input(*this)->size() > 0, FL_CTRL + 'a'},
  };
  if (!MenuItems.empty()) {
    items.push_back(MenuDivider());
    // The commands are copied into the local list, so one that changes MenuItems does not disturb
    // the list being run.
    items.insert(items.end(), MenuItems.begin(), MenuItems.end());
  }
  PopupContextMenu(this, *Handle(), items, x, y);
}

// Every byte, a pasted NUL too: the text is read as typed, never cut short.
std::string TEdit::GetText() const {
  const auto* input = static_cast<Fl_Input*>(Handle());
  return std::string(input->value(), static_cast<std::size_t>(input->size()));
}

void TEdit::SetText(const std::string& text) {
  // Passing the size keeps embedded NULs, matching GetText.
  static_cast<Fl_Input*>(Handle())->value(text.data(), static_cast<int>(text.size()));
}

TMemo::TMemo(TComponent* owner, const TControlPlacement& place)
    : TControl(owner, NewMemo(place)), buffer_(std::make_unique<Fl_Text_Buffer>()) {
  static_cast<TMemoWidget*>(Handle())->Buffer(buffer_.get());
  static_cast<TMemoWidget*>(Handle())->Owner(this);
}

bool TMemo::HasSelection() const { return buffer_->selected() != 0; }

// The 0 fills the key argument of a key-binding function, which does not use it here.
void TMemo::CopyToClipboard() { Fl_Text_Editor::kf_copy(0, Editor(*this)); }

void TMemo::SelectAll() { Fl_Text_Editor::kf_select_all(0, Editor(*this)); }

void TMemo::PasteRequested(bool clipboard) {
  DispatchEvent(this, [this, clipboard](TObject*) { PasteSelection(*Handle(), clipboard); });
}

// As a field's: FLTK's editor takes the text up to its first NUL in place of
// its selection.
bool TMemo::TakePaste(const char* text, int length) {
  if (!text || length <= 0) return false;
  bool kept = true;
  DispatchEvent(this, [&](TObject*) {
    CheckPastedText(std::string_view(text, static_cast<std::size_t>(length)));
    int start = 0, end = 0;
    const int selected = buffer_->selection_position(&start, &end) ? end - start : 0;
    CheckPastedSize(static_cast<std::size_t>(buffer_->length() - selected) + std::strlen(text));
    kept = false;
  });
  return kept;
}

void TMemo::ContextMenuRequested(int x, int y) {
  std::vector<TMenuItem> items = {
      {"Копировать", [this](TObject*) { CopyToClipboard(); }, HasSelection(), FL_CTRL + 'c'},
      {"Выделить всё", [this](TObject*) { SelectAll(); }, buffer_->length() > 0, FL_CTRL + 'a'},
  };
  if (!MenuItems.empty()) {
    items.push_back(MenuDivider());
    items.insert(items.end(), MenuItems.begin(), MenuItems.end());
  }
  PopupContextMenu(this, *Handle(), items, x, y);
}

// The editor keeps a pointer to the buffer: the form deletes its window,
// and with it the editor, before its controls.
TMemo::~TMemo() = default;

std::string TMemo::GetText() const {
  // FLTK hands back a malloc'ed copy that the caller must release with free, not delete.
  char* text = buffer_->text();
  std::string s = text;
  std::free(text);
  return s;
}

void TMemo::SetText(const std::string& text) { buffer_->text(text.c_str()); }

void TMemo::Clear() { buffer_->text(""); }

void TMemoLines::Add(const std::string& line) {
  Fl_Text_Buffer& b = *memo_.buffer_;
  // The separator goes before the new line, not after it, so the last line has no trailing
  // newline: adding "a" then "b" gives "a\nb".
  if (b.length() > 0 && b.byte_at(b.length() - 1) != '\n') b.append("\n");
  b.append(line.c_str());
}

int TMemoLines::Count() const {
  const Fl_Text_Buffer& b = *memo_.buffer_;
  if (b.length() == 0) return 0;
  int lines = 1;
  // A newline counts only if something follows it: "a\nb\n" has newlines at 1 and 3, the last byte
  // is skipped, and the result is 2.
  for (int i = 0; i < b.length(); ++i)
    if (b.byte_at(i) == '\n' && i + 1 < b.length()) ++lines;
  return lines;
}
