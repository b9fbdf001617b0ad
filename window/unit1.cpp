#include "window/unit1.h"

#include <array>

#include <stdexcept>

#include "command/find_command.h"
#include "command/number_line.h"
#include "forms/clipboard.h"

TForm1* Form1 = nullptr;
TIntersectionEvent OnIntersectionFound;

namespace {

class TEditTexts : public TCoordinateTexts {
 public:
  explicit TEditTexts(const std::array<const TEdit*, 12>& edits) : edits_(edits) {}
  std::string Text(int index) const override {
    return edits_[static_cast<std::size_t>(index)]->GetText();
  }

 private:
  std::array<const TEdit*, 12> edits_;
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
  Load(Form1Layout, TPublished()
                        .Field("Button1", Button1)
                        .Field("Edit1", Edit1)
                        .Field("Edit2", Edit2)
                        .Field("Edit3", Edit3)
                        .Field("Edit4", Edit4)
                        .Field("Edit5", Edit5)
                        .Field("Edit6", Edit6)
                        .Field("Edit7", Edit7)
                        .Field("Edit8", Edit8)
                        .Field("Edit9", Edit9)
                        .Field("Edit10", Edit10)
                        .Field("Edit11", Edit11)
                        .Field("Edit12", Edit12)
                        .Field("Memo1", Memo1)
                        .Field("Label1", Label1)
                        .Field("Label2", Label2)
                        .Field("Label3", Label3)
                        .Field("Label4", Label4)
                        .Field("Label5", Label5)
                        .Field("Label6", Label6)
                        .Field("Label7", Label7)
                        .Field("Label8", Label8)
                        .Field("Label9", Label9)
                        .Field("Label10", Label10)
                        .Field("Label11", Label11)
                        .Field("Label12", Label12)
                        .Field("Label13", Label13)
                        .Field("Label14", Label14)
                        .Field("Label15", Label15)
                        .Field("Label16", Label16)
                        .Field("Bevel1", Bevel1)
                        .Field("Bevel2", Bevel2)
                        .Method("Button1Click", &TForm1::Button1Click, this));
  for (TEdit* edit : Edits()) {
    edit->OnPaste = [this](TObject* Sender, const std::string& Text) {
      return FieldPaste(Sender, Text);
    };
    edit->MenuItems = {
        {"Копировать как строку", [this](TObject* Sender) { CopyAsLine(Sender); }},
        {"Вставить строку из 12 чисел", [this](TObject* Sender) { PasteLine(Sender); }},
    };
  }
}

std::array<TEdit*, 12> TForm1::Edits() const {
  return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12};
}

bool TForm1::FieldPaste(TObject* /*Sender*/, const std::string& Text) {
  const auto texts = FindTwelveNumbers(Text);
  if (!texts) return false;
  const auto edits = Edits();
  for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->SetText((*texts)[i]);
  return true;
}

void TForm1::CopyAsLine(TObject* /*Sender*/) {
  const TEditTexts texts({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10,
                          Edit11, Edit12});
  SetClipboardText(CoordinatesLine(texts));
}

void TForm1::PasteLine(TObject* Sender) {
  const std::string text = SelectionText(true);
  if (!FieldPaste(Sender, text))
    throw std::runtime_error(
        "В буфере обмена нет строки из 12 чисел: нужно ровно 12 чисел через пробел, "
        "табуляцию или с новой строки.");
}

void TForm1::ReadSegments() {
  const TEditTexts texts({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10,
                          Edit11, Edit12});
  ::ReadSegments(texts, Seg1, Seg2);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  ReadSegments();
  TMemoBox box(*Memo1);
  const TIntersection found = WriteIntersection(Seg1, Seg2, box);
  if (OnIntersectionFound) OnIntersectionFound(Seg1, Seg2, found);
}
