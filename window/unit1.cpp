/*
 * Connects the main form's twelve fields, memo and button to the find command. Small adapters let
 * the command read the fields and write the memo without knowing the widgets. Button1Click runs it
 * and passes the outcome to whoever set OnIntersectionFound or OnIntersectionFault. A pasted line
 * and the field menu share FieldPaste, which fills all the fields or none.
 */
#include "window/unit1.h"

#include <array>
#include <cstddef>

#include "command/find_command.h"
#include "command/number_line.h"
#include "forms/clipboard.h"
#include "numbers/exception.h"
#include "numbers/faults.h"

TForm1* Form1 = nullptr;

namespace {

class TEditTexts : public TCoordinateTexts {
 public:
  // Copies the pointers, not the texts: Text reads a field anew at each call.
  explicit TEditTexts(const std::array<TEdit*, 12>& edits) : edits_(edits) {}
  std::string Text(int index) const override {
    return edits_[static_cast<std::size_t>(index)]->GetText();
  }

 private:
  std::array<TEdit*, 12> edits_;
};

class TMemoBox : public TResultBox {
 public:
  explicit TMemoBox(TMemo& memo) : memo_(memo) {}
  void Add(const std::string& line) override { memo_.Lines->Add(line); }
  void Clear() override { memo_.Clear(); }

 private:
  TMemo& memo_;
};

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  // Comes before the loop, which already uses the field pointers.
  Load(Form1Layout);
  for (TEdit* edit : CoordinateFields()) {
    edit->OnPaste = [this](TObject* Sender, const std::string& Text) {
      return FieldPaste(Sender, Text);
    };
    edit->MenuItems = {
        {"Копировать как строку", [this](TObject* Sender) { CopyAsLine(Sender); }},
        {"Вставить строку из 12 чисел", [this](TObject* Sender) { PasteLine(Sender); }},
    };
  }
}

std::array<TEdit*, 12> TForm1::CoordinateFields() const {
  std::array<TEdit*, 12> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = this->*kCoordinateFields[i];
  return fields;
}

bool TForm1::FieldPaste(TObject* /*Sender*/, const std::string& Text) {
  const auto texts = FindTwelveNumbers(Text);
  // False with no field touched, so the caller can tell that Text was not a line of twelve
  // numbers.
  if (!texts) return false;
  const auto edits = CoordinateFields();
  for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->SetText((*texts)[i]);
  return true;
}

void TForm1::CopyAsLine(TObject* /*Sender*/) {
  const TEditTexts texts(CoordinateFields());
  SetClipboardText(CoordinatesLine(texts));
}

void TForm1::PasteLine(TObject* Sender) {
  const std::string text = SelectionText(true);
  // The menu command was asked for a whole line, so unlike OnPaste it reports a failure.
  if (!FieldPaste(Sender, text))
    throw Exception(
        "В буфере обмена нет строки из 12 чисел: нужно ровно 12 чисел через пробел, "
        "табуляцию или с новой строки.");
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  const TEditTexts texts(CoordinateFields());
  TMemoBox box(*Memo1);
  TIntersection found;
  try {
    // A field that is not a number raises EFieldConvertError, which is no
    // EMathError: the view keeps its picture, as the box keeps its line.
    found = RunFindCommand(texts, Seg1, Seg2, box);
  } catch (const EMathError& e) {
    if (OnIntersectionFault) OnIntersectionFault(e.what());
    // Thrown on after the view has been told, so the error still reaches the caller.
    throw;
  }
  // Outside the try, so an exception from this handler is not taken for a fault of the
  // calculation.
  if (OnIntersectionFound) OnIntersectionFound(Seg1, Seg2, found);
}
