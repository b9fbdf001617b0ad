/*
 * Keeps the latest press's outcome, a picture or a fault message, even while no view exists. The
 * form's hooks store it and pass it on to a view already made. Open fills a newly made view from
 * it.
 */
#include "window/view_opener.h"

#include <FL/Fl.H>

namespace {

// An FLTK handler gets only the event number, so it finds the opener through this pointer.
TViewOpener* gOpener = nullptr;

// Ctrl+3 wherever the focus is, unless a control takes it first.
int OpenOnShortcut(int event) {
  if (event != FL_SHORTCUT || !gOpener) return 0;
  // Only these three modifiers are compared, so Caps Lock does not matter, while Ctrl+Alt+3 is
  // left alone.
  if (Fl::event_key() != '3' || (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) != FL_CTRL)
    return 0;
  gOpener->Open();
  return 1;
}

}  // namespace

TViewOpener::TViewOpener(TForm1& form) : form_(form) {
  form_.OnIntersectionFound = [this](const TSegment3& Seg1, const TSegment3& Seg2,
                                     const TIntersection& Found) {
    last_ = PictureOf(Seg1, Seg2, Found);
    fault_.clear();
    if (view_) view_->Present(*last_);
  };
  form_.OnIntersectionFault = [this](const std::string& Message) {
    last_.reset();
    fault_ = Message;
    if (view_) view_->Fault(Message);
  };
  form_.Memo1->MenuItems = {
      {"Показать трёхмерный вид", [this](TObject*) { Open(); }, true, FL_CTRL + '3'}};
  gOpener = this;
  Fl::add_handler(OpenOnShortcut);
}

TViewOpener::~TViewOpener() {
  Fl::remove_handler(OpenOnShortcut);
  gOpener = nullptr;
  // This writes to the form, so the form must outlive the opener.
  form_.OnIntersectionFound = nullptr;
  form_.OnIntersectionFault = nullptr;
}

void TViewOpener::Open() {
  if (!view_) {
    view_ = std::make_unique<TIntersectionView>(Form1Layout, form_.PixelsPerInch());
    if (last_)
      view_->Present(*last_);
    else if (!fault_.empty())
      view_->Fault(fault_);
  }
  view_->Show();
  view_->StayAbove(form_);
}
