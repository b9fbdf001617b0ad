#include "window/unit1.h"

#include <array>

#include "command/find_command.h"
#include "numbers/faults.h"

TForm1* Form1 = nullptr;
TIntersectionEvent OnIntersectionFound;
TFaultEvent OnIntersectionFault;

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

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) { Load(Form1Layout); }

void TForm1::ReadSegments() {
  const TEditTexts texts({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10,
                          Edit11, Edit12});
  ::ReadSegments(texts, Seg1, Seg2);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  ReadSegments();
  TMemoBox box(*Memo1);
  TIntersection found;
  try {
    found = WriteIntersection(Seg1, Seg2, box);
  } catch (const EMathError& e) {
    if (OnIntersectionFault) OnIntersectionFault(e.what());
    throw;
  }
  if (OnIntersectionFound) OnIntersectionFound(Seg1, Seg2, found);
}
