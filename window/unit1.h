// The main window: twelve coordinate fields, the button that runs the Find
// command, and the result box. Its layout is stored in unit1_layout.cpp.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "forms/application.h"
#include "forms/form.h"
#include "kernel/geometry.h"
#include "kernel/intersection.h"

// Sees each press that got past the reading: the two segments and the answer
// its line was printed from.
using TIntersectionEvent =
    std::function<void(const TSegment3& Seg1, const TSegment3& Seg2, const TIntersection& Found)>;
// Sees each press that got past the reading and ended in an arithmetic
// fault (the box emptied, no line), with the fault's message.
using TFaultEvent = std::function<void(const std::string& Message)>;

class TForm1 : public TForm {
 public:  // published: the stored layout names these
  TButton* Button1 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TEdit* Edit4 = nullptr;
  TEdit* Edit5 = nullptr;
  TEdit* Edit6 = nullptr;
  TEdit* Edit7 = nullptr;
  TEdit* Edit8 = nullptr;
  TEdit* Edit9 = nullptr;
  TEdit* Edit10 = nullptr;
  TEdit* Edit11 = nullptr;
  TEdit* Edit12 = nullptr;
  TMemo* Memo1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label12 = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TLabel* Label15 = nullptr;
  TLabel* Label16 = nullptr;
  TBevel* Bevel1 = nullptr;
  TBevel* Bevel2 = nullptr;
  void Button1Click(TObject* Sender);

  // A press's result hooks; unset, nothing but the line comes of a press.
  // OnIntersectionFault runs before the fault goes on to the message box.
  TIntersectionEvent OnIntersectionFound;
  TFaultEvent OnIntersectionFault;

 private:
  TSegment3 Seg1;
  TSegment3 Seg2;

 public:
  explicit TForm1(TComponent* AOwner);

  // A paste into any field: a text of exactly twelve numbers fills the twelve
  // fields in their order and the paste goes no further (true).
  bool FieldPaste(TObject* Sender, const std::string& Text);
  // The fields' context menu: the twelve as one line on the clipboard, and
  // the clipboard's line of twelve into the fields.
  void CopyAsLine(TObject* Sender);
  void PasteLine(TObject* Sender);

  // The twelve coordinate fields, in kCoordinateFields' order.
  std::array<TEdit*, 12> CoordinateFields() const;
};

// The coordinate fields in their order, the one list of them: the first
// segment's start x y z and end x y z, then the second segment's. The build
// writes it out for the end-to-end tests as coordinate_fields.
inline constexpr std::array<TEdit * TForm1::*, 12> kCoordinateFields = {
    &TForm1::Edit1, &TForm1::Edit2,  &TForm1::Edit3,  &TForm1::Edit4,
    &TForm1::Edit5, &TForm1::Edit6,  &TForm1::Edit7,  &TForm1::Edit8,
    &TForm1::Edit9, &TForm1::Edit10, &TForm1::Edit11, &TForm1::Edit12};

extern TForm1* Form1;

// The stored layout of TForm1.
extern const TFormLayout Form1Layout;
