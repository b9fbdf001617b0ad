// The window program: the application object creates the main window from
// its stored layout and runs until the window is closed. With --view a
// second window draws each answer in 3D.
#include <memory>
#include <string_view>

#include "window/intersection_view.h"
#include "window/unit1.h"

int main(int argc, char** argv) {
  const bool with_view = argc > 1 && std::string_view(argv[1]) == "--view";
  Application->Initialize();
  Application->CreateForm<TForm1>(&Form1);
  std::unique_ptr<TIntersectionView> view;
  if (with_view) {
    view = std::make_unique<TIntersectionView>();
    OnIntersectionFound = [&view](const TSegment3& Seg1, const TSegment3& Seg2,
                                  const TIntersection& Found) {
      view->Present(PictureOf(Seg1, Seg2, Found));
    };
    view->Show();
  }
  Application->Run();
  return 0;
}
