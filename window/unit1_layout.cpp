// TForm1 as stored: the window and its controls in creation order, drawn
// for 96 pixels per inch.
#include "window/unit1.h"

#include "intersect3d.xpm"

namespace {

constexpr TFontLayout kFormFont{"MS Sans Serif", -11, TColor::clWindowText};
constexpr TFontLayout kAxisFont{"MS Sans Serif", -13, TColor::clWindowText};

using enum TControlKind;

constexpr TControlLayout kControls[] = {
    // Name       Kind    Left Top Width Height Caption  TabOrder  Font  OnClick
    {"Label1", Label, 48, 46, 13, 16, "x=", NoTabStop, &kAxisFont, nullptr},
    {"Label2", Label, 48, 78, 14, 16, "y=", NoTabStop, &kAxisFont, nullptr},
    {"Label3", Label, 48, 110, 13, 16, "z=", NoTabStop, &kAxisFont, nullptr},
    {"Label4", Label, 48, 166, 13, 16, "x=", NoTabStop, &kAxisFont, nullptr},
    {"Label5", Label, 48, 198, 14, 16, "y=", NoTabStop, &kAxisFont, nullptr},
    {"Label6", Label, 48, 229, 13, 16, "z=", NoTabStop, &kAxisFont, nullptr},
    {"Label7", Label, 261, 46, 13, 16, "x=", NoTabStop, &kAxisFont, nullptr},
    {"Label8", Label, 261, 78, 14, 16, "y=", NoTabStop, &kAxisFont, nullptr},
    {"Label9", Label, 261, 109, 13, 16, "z=", NoTabStop, &kAxisFont, nullptr},
    {"Label10", Label, 261, 165, 13, 16, "x=", NoTabStop, &kAxisFont, nullptr},
    {"Label11", Label, 261, 198, 14, 16, "y=", NoTabStop, &kAxisFont, nullptr},
    {"Label12", Label, 261, 229, 13, 16, "z=", NoTabStop, &kAxisFont, nullptr},
    {"Label13", Label, 72, 19, 125, 13, "Начало первого отрезка", NoTabStop, nullptr, nullptr},
    {"Label14", Label, 286, 19, 122, 13, "начало второго отрезка", NoTabStop, nullptr, nullptr},
    {"Label15", Label, 75, 139, 118, 13, "конец первого отрезка", NoTabStop, nullptr, nullptr},
    {"Label16", Label, 289, 139, 117, 13, "конец второго отрезка", NoTabStop, nullptr, nullptr},
    {"Bevel1", Bevel, 24, 8, 209, 257, nullptr, NoTabStop, nullptr, nullptr},
    {"Bevel2", Bevel, 248, 8, 209, 257, nullptr, NoTabStop, nullptr, nullptr},
    {"Button1", Button, 208, 288, 75, 25, "Найти", 0, nullptr, "Button1Click"},
    {"Edit1", Edit, 72, 43, 121, 21, nullptr, 1, nullptr, nullptr},
    {"Edit2", Edit, 72, 75, 121, 21, nullptr, 2, nullptr, nullptr},
    {"Edit3", Edit, 72, 107, 121, 21, nullptr, 3, nullptr, nullptr},
    {"Edit4", Edit, 72, 163, 121, 21, nullptr, 4, nullptr, nullptr},
    {"Edit5", Edit, 72, 195, 121, 21, nullptr, 5, nullptr, nullptr},
    {"Edit6", Edit, 72, 227, 121, 21, nullptr, 6, nullptr, nullptr},
    {"Edit7", Edit, 286, 43, 121, 21, nullptr, 7, nullptr, nullptr},
    {"Edit8", Edit, 286, 75, 121, 21, nullptr, 8, nullptr, nullptr},
    {"Edit9", Edit, 286, 107, 121, 21, nullptr, 9, nullptr, nullptr},
    {"Edit10", Edit, 286, 163, 121, 21, nullptr, 10, nullptr, nullptr},
    {"Edit11", Edit, 286, 195, 121, 21, nullptr, 11, nullptr, nullptr},
    {"Edit12", Edit, 286, 227, 121, 21, nullptr, 12, nullptr, nullptr},
    {"Memo1", Memo, 24, 336, 433, 73, nullptr, 13, nullptr, nullptr},
};

}  // namespace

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
