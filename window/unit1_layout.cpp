// TForm1 as stored: the window and its controls in creation order, drawn
// for 96 pixels per inch, each with the member of TForm1 it binds. The one
// place of the window's geometry: the view stands beside it, and the build
// writes it out for the end-to-end tests.
#include "intersect3d.xpm"
#include "window/unit1.h"

namespace {

// The form's own font, handed over in Form1Layout; rows of kControls without a font of their own
// hold nullptr, not this one's address.
constexpr TFontLayout kFormFont{"MS Sans Serif", -11, TColor::clWindowText};
// Shared by Label1 to Label12, whose rows store its address rather than a copy, so a change here
// alters all twelve. The address can stand in a constexpr table because this object has static
// storage; a plain local constexpr would not compile there.
constexpr TFontLayout kAxisFont{"MS Sans Serif", -13, TColor::clWindowText};

using enum TControlKind;

// Edit1 to Edit3 are x, y and z of the first segment's start, Edit4 to Edit6 its end, and Edit7 to
// Edit12 the same for the second. Tab order is given apart from row order: Button1 has 0 though
// its row follows the labels and bevels, the fields have 1 to 12 and Memo1 13. Right edges are
// Left plus Width: Bevel2 ends at 248 + 209 = 457 and Memo1 at 24 + 433 = 457, so widening one
// alone breaks their alignment. The name string and the bound member are written separately, so a
// rename must change both.
constexpr TControlLayout kControls[] = {
    // Name, Kind, Left, Top, Width, Height, Caption, TabOrder, Font;
    // the reference it binds, the handler of its click
    {"Label1", Label, 48, 46, 13, 16, "x=", NoTabStop, &kAxisFont, Published<&TForm1::Label1>,
     nullptr},
    {"Label2", Label, 48, 78, 14, 16, "y=", NoTabStop, &kAxisFont, Published<&TForm1::Label2>,
     nullptr},
    {"Label3", Label, 48, 110, 13, 16, "z=", NoTabStop, &kAxisFont, Published<&TForm1::Label3>,
     nullptr},
    {"Label4", Label, 48, 166, 13, 16, "x=", NoTabStop, &kAxisFont, Published<&TForm1::Label4>,
     nullptr},
    {"Label5", Label, 48, 198, 14, 16, "y=", NoTabStop, &kAxisFont, Published<&TForm1::Label5>,
     nullptr},
    {"Label6", Label, 48, 229, 13, 16, "z=", NoTabStop, &kAxisFont, Published<&TForm1::Label6>,
     nullptr},
    {"Label7", Label, 261, 46, 13, 16, "x=", NoTabStop, &kAxisFont, Published<&TForm1::Label7>,
     nullptr},
    {"Label8", Label, 261, 78, 14, 16, "y=", NoTabStop, &kAxisFont, Published<&TForm1::Label8>,
     nullptr},
    {"Label9", Label, 261, 109, 13, 16, "z=", NoTabStop, &kAxisFont, Published<&TForm1::Label9>,
     nullptr},
    {"Label10", Label, 261, 165, 13, 16, "x=", NoTabStop, &kAxisFont, Published<&TForm1::Label10>,
     nullptr},
    {"Label11", Label, 261, 198, 14, 16, "y=", NoTabStop, &kAxisFont, Published<&TForm1::Label11>,
     nullptr},
    {"Label12", Label, 261, 229, 13, 16, "z=", NoTabStop, &kAxisFont, Published<&TForm1::Label12>,
     nullptr},
    {"Label13", Label, 72, 19, 125, 13, "Начало первого отрезка", NoTabStop, nullptr,
     Published<&TForm1::Label13>, nullptr},
    {"Label14", Label, 286, 19, 122, 13, "начало второго отрезка", NoTabStop, nullptr,
     Published<&TForm1::Label14>, nullptr},
    {"Label15", Label, 75, 139, 118, 13, "конец первого отрезка", NoTabStop, nullptr,
     Published<&TForm1::Label15>, nullptr},
    {"Label16", Label, 289, 139, 117, 13, "конец второго отрезка", NoTabStop, nullptr,
     Published<&TForm1::Label16>, nullptr},
    {"Bevel1", Bevel, 24, 8, 209, 257, nullptr, NoTabStop, nullptr, Published<&TForm1::Bevel1>,
     nullptr},
    {"Bevel2", Bevel, 248, 8, 209, 257, nullptr, NoTabStop, nullptr, Published<&TForm1::Bevel2>,
     nullptr},
    {"Button1", Button, 208, 288, 75, 25, "Найти", 0, nullptr, Published<&TForm1::Button1>,
     Handler<&TForm1::Button1Click>},
    {"Edit1", Edit, 72, 43, 121, 21, nullptr, 1, nullptr, Published<&TForm1::Edit1>, nullptr},
    {"Edit2", Edit, 72, 75, 121, 21, nullptr, 2, nullptr, Published<&TForm1::Edit2>, nullptr},
    {"Edit3", Edit, 72, 107, 121, 21, nullptr, 3, nullptr, Published<&TForm1::Edit3>, nullptr},
    {"Edit4", Edit, 72, 163, 121, 21, nullptr, 4, nullptr, Published<&TForm1::Edit4>, nullptr},
    {"Edit5", Edit, 72, 195, 121, 21, nullptr, 5, nullptr, Published<&TForm1::Edit5>, nullptr},
    {"Edit6", Edit, 72, 227, 121, 21, nullptr, 6, nullptr, Published<&TForm1::Edit6>, nullptr},
    {"Edit7", Edit, 286, 43, 121, 21, nullptr, 7, nullptr, Published<&TForm1::Edit7>, nullptr},
    {"Edit8", Edit, 286, 75, 121, 21, nullptr, 8, nullptr, Published<&TForm1::Edit8>, nullptr},
    {"Edit9", Edit, 286, 107, 121, 21, nullptr, 9, nullptr, Published<&TForm1::Edit9>, nullptr},
    {"Edit10", Edit, 286, 163, 121, 21, nullptr, 10, nullptr, Published<&TForm1::Edit10>, nullptr},
    {"Edit11", Edit, 286, 195, 121, 21, nullptr, 11, nullptr, Published<&TForm1::Edit11>, nullptr},
    {"Edit12", Edit, 286, 227, 121, 21, nullptr, 12, nullptr, Published<&TForm1::Edit12>, nullptr},
    {"Memo1", Memo, 24, 336, 433, 73, nullptr, 13, nullptr, Published<&TForm1::Memo1>, nullptr},
};

}  // namespace

// The extern declaration in unit1.h gives this const object external linkage; without it the name
// would be local here, and TForm1's constructor and main could not link to it. The entries are
// positional, so they must keep the order of TFormLayout's members. Other files reach kFormFont
// and kControls through this object, since the unnamed namespace hides their names.
const TFormLayout Form1Layout{
    "Form1",
    228,
    114,
    496,
    474,
    "Определение пересечения двух отрезков",
    TColor::clBtnFace,
    kFormFont,
    96,
    kControls,
    intersect3d_xpm,
};
