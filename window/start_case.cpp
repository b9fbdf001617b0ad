#include "window/start_case.h"

#include <cstddef>

void OpenCase(TForm1& Form, std::span<const std::string> Texts) {
  const auto edits = Form.CoordinateFields();
  for (std::size_t i = 0; i < edits.size() && i < Texts.size(); ++i) edits[i]->SetText(Texts[i]);
  // The press's message box stands over the window, so the window comes first.
  Form.Show();
  Form.Button1->Click();
}
