// The start-up baseline: the same window and controls as the program's main
// window, created directly in code with FLTK's stock fonts and nothing else
// (no stored layout, no font lookup, no frame or density query).
#include <initializer_list>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

int main() {
  // Constructing the window makes it FLTK's current group, so the widgets created below become its
  // children without being added by hand. The start-up benchmark checks the root window's colour
  // at a pixel offset by this 228, 114.
  Fl_Double_Window window(228, 114, 496, 474, "Определение пересечения двух отрезков");
  struct {
    int x, y;
    const char* text;
  } const labels[] = {{48, 46, "x="},   {48, 78, "y="},   {48, 110, "z="},  {48, 166, "x="},
                      {48, 198, "y="},  {48, 229, "z="},  {261, 46, "x="},  {261, 78, "y="},
                      {261, 109, "z="}, {261, 165, "x="}, {261, 198, "y="}, {261, 229, "z="}};
  for (const auto& l : labels) {
    // FLTK keeps the label's pointer instead of copying the text, which works here because the
    // texts are literals.
    auto* b = new Fl_Box(l.x, l.y, 14, 16, l.text);
    b->labelsize(13);
    b->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
  }
  struct {
    int x, y, w;
    const char* text;
  } const heads[] = {{72, 19, 125, "Начало первого отрезка"},
                     {286, 19, 122, "начало второго отрезка"},
                     {75, 139, 118, "конец первого отрезка"},
                     {289, 139, 117, "конец второго отрезка"}};
  for (const auto& h : heads) {
    auto* b = new Fl_Box(h.x, h.y, h.w, 13, h.text);
    b->labelsize(11);
    b->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
  }
  // A frame type draws just its edges, so the labels created earlier inside it stay visible.
  new Fl_Box(FL_THIN_DOWN_FRAME, 24, 8, 209, 257, nullptr);
  new Fl_Box(FL_THIN_DOWN_FRAME, 248, 8, 209, 257, nullptr);
  auto* button = new Fl_Button(208, 288, 75, 25, "Найти");
  button->labelsize(11);
  // Column by column, top to bottom: x, y, z of the start, then of the end, the first segment
  // before the second.
  for (int column : {72, 286})
    for (int row : {43, 75, 107, 163, 195, 227}) (new Fl_Input(column, row, 121, 21))->textsize(11);
  Fl_Text_Buffer buffer;
  // The benchmark takes this box's middle pixel, 240, 372, turning white as the sign that the
  // window is drawn.
  auto* memo = new Fl_Text_Editor(24, 336, 433, 73);
  memo->buffer(&buffer);
  memo->box(FL_DOWN_BOX);
  memo->textsize(11);
  window.end();
  window.show();
  return Fl::run();
}
