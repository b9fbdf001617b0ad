// The 3D view as the main window opens it: at start with --view, and at any
// time from the result box's menu or with Ctrl+3, also after it was closed.
// It shows the last answer, however long ago it was found.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scene/picture.h"
#include "window/intersection_view.h"
#include "window/unit1.h"

class TViewOpener {
 public:
  // Takes form's result hooks and adds the item to its result box's menu.
  explicit TViewOpener(TForm1& form);
  ~TViewOpener();
  TViewOpener(const TViewOpener&) = delete;
  TViewOpener& operator=(const TViewOpener&) = delete;

  void Open();

 private:
  TForm1& form_;
  std::unique_ptr<TIntersectionView> view_;  // made when first opened
  std::optional<TPicture> last_;
  std::string fault_;
};
