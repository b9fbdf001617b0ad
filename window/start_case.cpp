#include "window/start_case.h"

#include <array>
#include <cstddef>

void OpenCase(TForm1& Form, std::span<const std::string> Texts) {
  const std::array<TEdit*, 12> edits = {Form.Edit1, Form.Edit2,  Form.Edit3,  Form.Edit4,
                                        Form.Edit5, Form.Edit6,  Form.Edit7,  Form.Edit8,
                                        Form.Edit9, Form.Edit10, Form.Edit11, Form.Edit12};
  for (std::size_t i = 0; i < edits.size() && i < Texts.size(); ++i) edits[i]->SetText(Texts[i]);
  // The press's message box stands over the window, so the window comes first.
  Form.Show();
  Form.Button1->Click();
}
