#include "forms/toolkit_options.h"

#include <FL/Fl.H>

namespace {

// FLTK offers no call that skips the reading; an explicit instantiation may
// name a private member, and the friend it defines hands out its address.
template <unsigned char* Flag>
struct TOptionsRead {
  friend unsigned char* OptionsReadFlag() { return Flag; }
};
template struct TOptionsRead<&Fl::options_read_>;
unsigned char* OptionsReadFlag();

}  // namespace

void UseToolkitDefaultOptions() {
  *OptionsReadFlag() = 1;
  // The values FLTK takes when neither preference file names them.
  Fl::option(Fl::OPTION_ARROW_FOCUS, false);
  Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
  Fl::option(Fl::OPTION_DND_TEXT, true);
  Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
  Fl::option(Fl::OPTION_FNFC_USES_GTK, true);
}
