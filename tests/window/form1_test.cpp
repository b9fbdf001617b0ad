// The main window in process: built from its stored layout, driven by
// synthetic FLTK events, with the application's exception hook recording
// what the message box would show. One file past 500 lines because every
// case drives the window through the one fixture below and its designed
// layout table.
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "../separator_scope.h"
#include "forms/desktop.h"
#include "forms/message_box.h"
#include "forms/widgets.h"
#include "numbers/faults.h"
#include "window/intersection_view.h"
#include "window/unit1.h"
#include "x_session.h"

namespace {

// Drives TForm1 in process against a running X display and compares what its widgets hold with
// literal tables and messages. The fixture opens the window and routes key events through FLTK's
// own dispatch, so a press runs the form's command before the helper returns. An exception raised
// by the command reaches Application->OnException, where the fixture files a copy in errors_ for
// the case to inspect. Cases about density set the X resources before they build the form. Cases
// about the message box clear the hook instead and look at the box from a timer, because the press
// does not return while the box is open.
const std::string kCaption = "Определение пересечения двух отрезков";

// Sets the root window's X resources for the life of the object, as xrdb
// would, and puts back what was there.
class TDesktopResources {
 public:
  // The old value is read in the initializer list, before the body overwrites it; reversing the
  // two would save the new string and lose the desktop's own.
  explicit TDesktopResources(const std::string& resources) : saved_(RootResources()) {
    SetRootResources(resources);
  }
  // Runs on an early return from a failed ASSERT as well, so one case's density does not leak into
  // the next. Nested objects unwind in reverse order and end at the outermost saved value.
  ~TDesktopResources() { SetRootResources(saved_); }
  // A copy would restore the saved value a second time, possibly over a setting made in between.
  TDesktopResources(const TDesktopResources&) = delete;
  TDesktopResources& operator=(const TDesktopResources&) = delete;

 private:
  // Handed back exactly as it was read, an empty optional included.
  std::optional<std::string> saved_;
};

// Owns the recording hook and the helpers that drive the form. GoogleTest builds a new fixture
// object for each case, so errors_ starts empty every time, while the Application object is shared
// by the whole suite.
class Form1Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application->Initialize(); }

  void SetUp() override {
    // The lambda holds this fixture's address, so it must not stay installed after the case. The
    // message is copied because the exception is gone once handling ends, and its class is reduced
    // to one flag: arithmetic fault or not.
    Application->OnException = [this](TObject* sender, const std::exception& e) {
      errors_.push_back({sender, e.what(), dynamic_cast<const EMathError*>(&e) != nullptr});
    };
  }
  // Drops the captured fixture pointer before the fixture is destroyed.
  void TearDown() override { Application->OnException = nullptr; }

  // Returns a form owned by the caller. With show false it is built but never mapped, which suits
  // checks of geometry alone. Otherwise focus is requested only after Show, and the bounded run of
  // Fl::check calls handles the events that mapping and focusing produce.
  std::unique_ptr<TForm1> Open(bool show = true) {
    auto form = std::make_unique<TForm1>(nullptr);
    if (!show) return form;
    form->Show();
    GiveInputFocus(form->Handle());
    for (int i = 0; i < 20; ++i) Fl::check();
    return form;
  }

  // One key press as the X server would deliver it to the window.
  static void Key(TForm& form, int key, int state = 0, const char* text = "") {
    // Static because Fl::e_text keeps pointing here after the call returns. At most 7 bytes are
    // copied, so the eighth stays zero from static initialization; strncpy also pads a shorter
    // text with zeros, wiping what the previous key left.
    static char buffer[8];
    std::strncpy(buffer, text, sizeof buffer - 1);
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_text = buffer;
    Fl::e_length = static_cast<int>(std::strlen(buffer));
    // Goes through FLTK's dispatcher rather than a widget's handle(), so the focus widget gets the
    // key first and unhandled keys can still act as shortcuts. Tab order and Escape are tested by
    // that route.
    Fl::handle(FL_KEYBOARD, form.Handle());
    // Clears the modifiers, so that Shift from one press is not seen by the next event.
    Fl::e_state = 0;
  }

  static void Type(TForm& form, const std::string& text) {
    // Sends one press per byte, so the text must be ASCII: a multibyte UTF-8 character would
    // arrive in pieces. The cast to unsigned char keeps the key code from going negative.
    for (char c : text) {
      const char s[2] = {c, 0};
      Key(form, static_cast<unsigned char>(c), 0, s);
    }
  }

  // Tab from the button into Edit1, then each coordinate typed and Tab.
  static void TypeCoordinates(TForm1& form, const std::vector<std::string>& texts) {
    // Starting on the button makes the first Tab land in Edit1. Tab comes before each text, not
    // after it, so the text at index 0 goes to Edit1, index 11 to Edit12, and the focus ends in
    // the last field filled.
    form.Button1->Handle()->take_focus();
    for (const std::string& t : texts) {
      Key(form, FL_Tab);
      Type(form, t);
    }
  }

  static void PressButton1(TForm1& form) {
    // The space goes to whichever widget has the focus, hence the focus call first. The command
    // has finished when Key returns, so callers may read Memo1 and errors_ at once.
    form.Button1->Handle()->take_focus();
    Key(form, ' ', 0, " ");
  }

  // One exception as the hook saw it. Sender is a borrowed pointer into the form, good for
  // comparison only while that form lives.
  struct TError {
    TObject* Sender;
    std::string Message;
    bool MathError;
  };
  // In order of arrival, and never cleared within a case: a case that provokes two errors must
  // expect a count of 2.
  std::vector<TError> errors_;
};

// Depends on the fonts of the machine running the test, so the layout checks hold both where MS
// Sans Serif is installed and where a substitute is used.
std::string ExpectedFamily() {
  return FontInstalled("MS Sans Serif") ? "MS Sans Serif" : CyrillicSansFamily();
}

// Asks fontconfig for installed fonts that have both this family name and Russian coverage. The
// add calls copy their arguments, so the language set and the pattern are each freed separately at
// the end.
bool HasCyrillic(const std::string& family) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcLangSet* ru = FcLangSetCreate();
  FcLangSetAdd(ru, reinterpret_cast<const FcChar8*>("ru"));
  FcPatternAddLangSet(p, FC_LANG, ru);
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
  // A listing returns only fonts that satisfy the pattern. FcFontMatch would offer the nearest
  // substitute for an unknown family, and the answer would be yes almost regardless of the name.
  FcFontSet* fs = FcFontList(nullptr, p, os);
  const bool found = fs && fs->nfont > 0;
  if (fs) FcFontSetDestroy(fs);
  FcObjectSetDestroy(os);
  FcLangSetDestroy(ru);
  FcPatternDestroy(p);
  return found;
}

// The window as designed, at 96 pixels per inch: the outer frame on the
// screen, and each control in creation order, in the client area, with its
// caption and its font's character height.
struct TDesignedControl {
  const char* Name;
  int Left, Top, Width, Height;
  const char* Caption;
  // Not read for the Bevel rows, which ExpectLayout leaves before it checks the text style.
  int FontHeight;
};
// These measure the frame with the window manager's borders, whereas FLTK reports the client area;
// ExpectLayout converts between the two with the frame extents.
constexpr int kDesignedLeft = 228, kDesignedTop = 114, kDesignedWidth = 496, kDesignedHeight = 474;
// Row order matters: ExpectLayout compares row i with Form1Layout.Controls[i] by name. A control
// added to the form needs a row at the same position, or the size check stops the comparison.
const TDesignedControl kDesign[] = {
    {"Label1", 48, 46, 13, 16, "x=", 13},
    {"Label2", 48, 78, 14, 16, "y=", 13},
    {"Label3", 48, 110, 13, 16, "z=", 13},
    {"Label4", 48, 166, 13, 16, "x=", 13},
    {"Label5", 48, 198, 14, 16, "y=", 13},
    {"Label6", 48, 229, 13, 16, "z=", 13},
    {"Label7", 261, 46, 13, 16, "x=", 13},
    {"Label8", 261, 78, 14, 16, "y=", 13},
    {"Label9", 261, 109, 13, 16, "z=", 13},
    {"Label10", 261, 165, 13, 16, "x=", 13},
    {"Label11", 261, 198, 14, 16, "y=", 13},
    {"Label12", 261, 229, 13, 16, "z=", 13},
    {"Label13", 72, 19, 125, 13, "Начало первого отрезка", 11},
    {"Label14", 286, 19, 122, 13, "начало второго отрезка", 11},
    {"Label15", 75, 139, 118, 13, "конец первого отрезка", 11},
    {"Label16", 289, 139, 117, 13, "конец второго отрезка", 11},
    {"Bevel1", 24, 8, 209, 257, "", 11},
    {"Bevel2", 248, 8, 209, 257, "", 11},
    {"Button1", 208, 288, 75, 25, "Найти", 11},
    {"Edit1", 72, 43, 121, 21, "", 11},
    {"Edit2", 72, 75, 121, 21, "", 11},
    {"Edit3", 72, 107, 121, 21, "", 11},
    {"Edit4", 72, 163, 121, 21, "", 11},
    {"Edit5", 72, 195, 121, 21, "", 11},
    {"Edit6", 72, 227, 121, 21, "", 11},
    {"Edit7", 286, 43, 121, 21, "", 11},
    {"Edit8", 286, 75, 121, 21, "", 11},
    {"Edit9", 286, 107, 121, 21, "", 11},
    {"Edit10", 286, 163, 121, 21, "", 11},
    {"Edit11", 286, 195, 121, 21, "", 11},
    {"Edit12", 286, 227, 121, 21, "", 11},
    {"Memo1", 24, 336, 433, 73, "", 11},
};

// Every control where the design puts it, at scale times its size.
void ExpectLayout(const TForm1& form, int scale) {
  // With a left border of 4, for example, the client x must be 232 at scale 1, since 232 - 4 =
  // 228. Widths add both borders back. The form must have been built at 96 * scale pixels per
  // inch, which is checked below.
  const TFrameExtents frame = DesktopFrameExtents();
  const Fl_Double_Window* w = form.Handle();
  EXPECT_EQ(w->x() - frame.Left, kDesignedLeft * scale);
  EXPECT_EQ(w->y() - frame.Top, kDesignedTop * scale);
  EXPECT_EQ(w->w() + frame.Left + frame.Right, kDesignedWidth * scale);
  EXPECT_EQ(w->h() + frame.Top + frame.Bottom, kDesignedHeight * scale);
  EXPECT_EQ(std::string(w->label()), kCaption);
  EXPECT_EQ(w->color(), FL_BACKGROUND_COLOR);
  EXPECT_EQ(form.PixelsPerInch(), 96 * scale);

  const std::string family = " " + ExpectedFamily();
  EXPECT_TRUE(HasCyrillic(ExpectedFamily())) << ExpectedFamily();
  // Guards the indexing in the loop. A failed ASSERT leaves only this helper; the calling case
  // carries on.
  ASSERT_EQ(Form1Layout.Controls.size(), std::size(kDesign));
  for (std::size_t i = 0; i < std::size(kDesign); ++i) {
    const TDesignedControl& c = kDesign[i];
    SCOPED_TRACE(c.Name);
    EXPECT_STREQ(Form1Layout.Controls[i].Name, c.Name);  // the creation order
    const TControl* control = form.FindControl(c.Name);
    ASSERT_NE(control, nullptr);
    const Fl_Widget* h = control->Handle();
    EXPECT_EQ(h->x(), c.Left * scale);
    EXPECT_EQ(h->y(), c.Top * scale);
    EXPECT_EQ(h->w(), c.Width * scale);
    EXPECT_EQ(h->h(), c.Height * scale);
    EXPECT_EQ(control->GetText(), c.Caption);
    // Bevels carry no text, so there is no style to compare.
    if (std::string_view(c.Name).starts_with("Bevel")) continue;
    const TTextStyle style = WidgetTextStyle(h);
    EXPECT_EQ(style.Size, c.FontHeight * scale);
    EXPECT_EQ(std::string(Fl::get_font(static_cast<Fl_Font>(style.Face))), family);
    EXPECT_EQ(style.Color, FL_FOREGROUND_COLOR);
  }
}

TEST_F(Form1Test, ControlsStandWhereTheStoredLayoutPutsThem) {
  // With no Xft.dpi among the resources the form comes out at 96 pixels per inch, whatever the
  // desktop running the test had set.
  TDesktopResources at96("");
  const auto form = Open();
  ExpectLayout(*form, 1);
  EXPECT_EQ(form->Label1->Handle()->labelsize(), 13);
  EXPECT_EQ(form->Label13->Handle()->labelsize(), 11);

  // Every published reference is bound to the control of its name.
  const TForm1& f = *form;
  const std::vector<std::pair<const char*, const TControl*>> published = {
      {"Button1", f.Button1}, {"Edit1", f.Edit1},     {"Edit2", f.Edit2},
      {"Edit3", f.Edit3},     {"Edit4", f.Edit4},     {"Edit5", f.Edit5},
      {"Edit6", f.Edit6},     {"Edit7", f.Edit7},     {"Edit8", f.Edit8},
      {"Edit9", f.Edit9},     {"Edit10", f.Edit10},   {"Edit11", f.Edit11},
      {"Edit12", f.Edit12},   {"Memo1", f.Memo1},     {"Label1", f.Label1},
      {"Label2", f.Label2},   {"Label3", f.Label3},   {"Label4", f.Label4},
      {"Label5", f.Label5},   {"Label6", f.Label6},   {"Label7", f.Label7},
      {"Label8", f.Label8},   {"Label9", f.Label9},   {"Label10", f.Label10},
      {"Label11", f.Label11}, {"Label12", f.Label12}, {"Label13", f.Label13},
      {"Label14", f.Label14}, {"Label15", f.Label15}, {"Label16", f.Label16},
      {"Bevel1", f.Bevel1},   {"Bevel2", f.Bevel2}};
  for (const auto& [name, control] : published) {
    // Tested apart from the lookup below, because a null reference would compare equal to a lookup
    // that also came back null.
    EXPECT_NE(control, nullptr) << name;
    EXPECT_EQ(form->FindControl(name), control) << name;
  }

  std::vector<std::string> order;
  for (const TControl* c : form->TabOrder()) order.push_back(c->Name);
  EXPECT_EQ(order, (std::vector<std::string>{"Button1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                             "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11",
                                             "Edit12", "Memo1"}));
  // The one list of the coordinate fields is the tab stops after the button.
  const auto fields = form->CoordinateFields();
  // Button1 is stop 0, so field 0 must be stop 1, Edit1. Memo1 is the last stop and is not a
  // coordinate.
  for (std::size_t i = 0; i < fields.size(); ++i)
    EXPECT_EQ(fields[i], form->TabOrder()[i + 1]) << i;
}

TEST_F(Form1Test, AHigherXftDpiScalesEveryFigure) {
  // 192 / 96 gives scale 2: the frame becomes 992 by 948 and Button1 150 by 50.
  TDesktopResources at192("Xft.dpi:\t192\n");
  // Not shown: FLTK would pull a window this large back onto the screen.
  const auto form = Open(false);
  ExpectLayout(*form, 2);
}

// An absurd density is lowered until the window fits the screen, and X can
// make the window: no protocol error.
TEST_F(Form1Test, AnAbsurdXftDpiStillGivesAWindowThatFitsTheScreen) {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, Form1Layout.Left, Form1Layout.Top);
  // Unlimited, 2000 would make the frame 496 * 2000 / 96, about 10333 pixels wide, and 9999 about
  // 51661, past the signed 16-bit range of X coordinates.
  for (const char* dpi : {"2000", "9999"}) {
    SCOPED_TRACE(dpi);
    TDesktopResources absurd(std::string("Xft.dpi: ") + dpi + "\n");
    // Declared outside the lambda so that the form outlives the error count and can be measured
    // afterwards.
    std::unique_ptr<TForm1> form;
    EXPECT_EQ(XErrorsDuring([&] { form = Open(); }), 0);
    // The density is lowered, not reset to 96, so the screen used for the tests must have room for
    // more than the designed size.
    EXPECT_GT(form->PixelsPerInch(), 96);
    EXPECT_LE(form->Handle()->w(), sw);
    EXPECT_LE(form->Handle()->h(), sh);
    EXPECT_TRUE(form->Visible());
  }
}

// The view beside the window is held to the screen the same way.
TEST_F(Form1Test, AnAbsurdXftDpiStillGivesAViewThatFitsTheScreen) {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh);
  for (const char* dpi : {"2000", "9999"}) {
    SCOPED_TRACE(dpi);
    TDesktopResources absurd(std::string("Xft.dpi: ") + dpi + "\n");
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TIntersectionView> view;
    EXPECT_EQ(XErrorsDuring([&] {
                form = Open();
                // The view receives the density the form settled on, not the raw resource value.
                view = std::make_unique<TIntersectionView>(Form1Layout, form->PixelsPerInch());
                view->Show();
                for (int i = 0; i < 20; ++i) Fl::check();
              }),
              0);
    Fl_Window* v = view->Handle();
    // Position is checked along with size: the view must lie wholly inside the work area, not
    // merely be small enough for it.
    EXPECT_GE(v->x(), sx);
    EXPECT_GE(v->y(), sy);
    EXPECT_LE(v->x() + v->w(), sx + sw);
    EXPECT_LE(v->y() + v->h(), sy + sh);
    EXPECT_TRUE(v->shown());
  }
}

TEST_F(Form1Test, OpensEmptyWithTheFocusOnButton1AndTabWrapsRound) {
  const auto form = Open();
  EXPECT_EQ(Fl::focus(), form->Button1->Handle());
  for (int i = 1; i <= 12; ++i)
    EXPECT_EQ(form->FindControl("Edit" + std::to_string(i))->GetText(), "") << i;
  EXPECT_EQ(form->Memo1->GetText(), "");

  const auto& stops = form->TabOrder();
  // The remainder closes the circle: with 14 stops, Tab 1 reaches stop 1, Tab 13 reaches Memo1 and
  // Tab 14 gives 14 % 14 = 0, Button1 again.
  for (std::size_t i = 1; i <= stops.size(); ++i) {
    Key(*form, FL_Tab);
    EXPECT_EQ(Fl::focus(), stops[i % stops.size()]->Handle()) << "after Tab " << i;
  }
  Key(*form, FL_Tab, FL_SHIFT);
  EXPECT_EQ(Fl::focus(), form->Memo1->Handle());
  // Tab in the memo moved on and left no tab character behind.
  Key(*form, FL_Tab);
  EXPECT_EQ(Fl::focus(), form->Button1->Handle());
  EXPECT_EQ(form->Memo1->GetText(), "");
}

TEST_F(Form1Test, EscapeKeepsTheWindowAndEnterInAFieldDoesNothing) {
  const auto form = Open();
  // FLTK by default treats an unhandled Escape as a request to close the window, so staying
  // visible is something the form has to arrange.
  Key(*form, FL_Escape);
  Fl::check();
  EXPECT_TRUE(form->Visible());

  form->Edit3->Handle()->take_focus();
  Type(*form, "5");
  Key(*form, FL_Enter);
  Key(*form, FL_KP_Enter);
  EXPECT_EQ(Fl::focus(), form->Edit3->Handle());
  EXPECT_EQ(form->Edit3->GetText(), "5");
  // Edit1 is still empty, so a command run by Enter would have left an error here.
  EXPECT_TRUE(errors_.empty());  // the command did not run
  EXPECT_EQ(form->Memo1->GetText(), "");
}

TEST_F(Form1Test, SpaceAndEnterOnTheButtonRunTheCommand) {
  const auto form = Open();
  PressButton1(*form);
  // No refocusing between presses: the Enter keys reach the button only if it kept the focus after
  // the first error.
  Key(*form, FL_Enter);
  Key(*form, FL_KP_Enter);
  ASSERT_EQ(errors_.size(), 3u);  // each press read the empty Edit1
  for (const TError& e : errors_) {
    EXPECT_EQ(e.Sender, form->Button1);
    EXPECT_EQ(e.Message, "Не задана координата x начала первого отрезка: поле пустое.");
  }
}

TEST_F(Form1Test, APressWithTypedCoordinatesShowsTheOneResultLine) {
  // Texts follow the tab order: start of the first segment, its end, start of the second, its end,
  // with x, y, z for each point.
  struct TCase {
    std::vector<std::string> Texts;
    std::string Line;
  };
  // In order: segments crossing at (1;0;0); segments on skew lines; collinear segments sharing x
  // from 1 to 2; collinear segments with a gap from 1 to 2. The two empty answers differ by the
  // final full stop, and the comparison is exact, so it must stay.
  const TCase cases[] = {
      {{"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"},
       "Пересечение состоит из одной точки(1;0;0)"},
      {{"0", "0", "0", "1", "0", "0", "0", "1", "1", "0", "2", "1"}, "Пересечение пусто"},
      {{"0", "0", "0", "2", "0", "0", "1", "0", "0", "3", "0", "0"},
       "Пересечение представляет отрезок с концами (1;0;0) и (2;0;0)"},
      {{"0", "0", "0", "1", "0", "0", "2", "0", "0", "3", "0", "0"}, "Пересечение пусто."},
  };
  const auto form = Open();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    // One form serves all the cases, so the previous case's coordinates are removed before typing.
    for (int i = 1; i <= 12; ++i) form->FindControl("Edit" + std::to_string(i))->SetText("");
    TypeCoordinates(*form, c.Texts);
    PressButton1(*form);
    PressButton1(*form);  // a second press leaves the same one line
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(form->Memo1->GetText(), c.Line);
    EXPECT_EQ(form->Memo1->Lines->Count(), 1);
  }
}

TEST_F(Form1Test, AConversionErrorReachesTheHookAndLeavesTheBoxAsItWas) {
  const auto form = Open();
  TypeCoordinates(*form, {"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"});
  PressButton1(*form);
  const std::string line = form->Memo1->GetText();
  ASSERT_EQ(line, "Пересечение состоит из одной точки(1;0;0)");

  // The box already holds a line, so the comparison below can tell a box left alone from one that
  // was cleared.
  form->Edit7->SetText("1x");
  PressButton1(*form);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_FALSE(errors_[0].MathError);
  EXPECT_EQ(errors_[0].Message, "Координата x начала второго отрезка: «1x» не является числом.");
  EXPECT_EQ(form->Memo1->GetText(), line);
  EXPECT_EQ(form->Edit7->GetText(), "1x");
  // A number written with the other separator: the box says which one.
  {
    // Limited to this block: the former separator is back before the presses that follow.
    const TSeparatorScope comma(',');
    form->Edit7->SetText("0.5");
    PressButton1(*form);
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_EQ(errors_[1].Message,
              "Координата x начала второго отрезка: «0.5» не является числом. В этой локали "
              "дробная часть отделяется запятой: «0,5».");
  }

  // Still usable: mend the field and press again.
  form->Edit7->SetText("");
  form->Edit7->Handle()->take_focus();
  Type(*form, "1");
  // Together with the typed 1, the second segment is now (1;0;0) to (3;0;0). The first is still
  // (0;0;0) to (2;0;0), so they share x from 1 to 2.
  form->Edit8->SetText("0");
  form->Edit11->SetText("0");
  form->Edit10->SetText("3");
  PressButton1(*form);
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(form->Memo1->GetText(), "Пересечение представляет отрезок с концами (1;0;0) и (2;0;0)");
}

TEST_F(Form1Test, AnOverflowLeavesTheBoxEmpty) {
  const auto form = Open();
  TypeCoordinates(*form, {"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"});
  PressButton1(*form);
  // Without a line here first, an empty box at the end would prove nothing.
  ASSERT_FALSE(form->Memo1->GetText().empty());

  for (int i = 1; i <= 12; ++i) form->FindControl("Edit" + std::to_string(i))->SetText("0");
  // The text converts, and the fault comes in the calculation: 1E3000 lies within an 80-bit
  // extended, whose top is about 1.19E4932, but the product of two such numbers, 1E6000, does not.
  // That is why the box ends empty here, while a conversion error leaves it as it was.
  form->Edit4->SetText("1E3000");
  form->Edit12->SetText("1E3000");
  PressButton1(*form);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].MathError) << errors_[0].Message;
  EXPECT_FALSE(errors_[0].Message.empty());
  EXPECT_EQ(form->Memo1->GetText(), "");
}

// What the view is drawn from: each press that printed a line hands on its
// segments and answer; one that ended in an arithmetic fault, the fault's
// message; a conversion error, nothing.
TEST_F(Form1Test, APressThatPrintsALineHandsOnItsAnswer) {
  struct TSeen {
    TSegment3 Seg1, Seg2;
    TIntersection Found;
  };
  std::vector<TSeen> seen;
  // Both callbacks append here, so the order between answers and faults is checked too. The lists
  // are declared before the form, which the callbacks refer to them from, and so outlive it.
  std::vector<std::string> events;
  const auto form = Open();
  form->OnIntersectionFound = [&](const TSegment3& Seg1, const TSegment3& Seg2,
                                  const TIntersection& Found) {
    seen.push_back({Seg1, Seg2, Found});
    events.push_back("answer");
  };
  form->OnIntersectionFault = [&](const std::string& message) { events.push_back(message); };
  TypeCoordinates(*form, {"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"});
  PressButton1(*form);
  form->Edit1->SetText("a");
  PressButton1(*form);  // a conversion error
  // Both ends are representable as 80-bit extended numbers, but their difference, 2E4932, is past
  // the limit of about 1.19E4932.
  form->Edit1->SetText("-1E4932");
  form->Edit4->SetText("1E4932");
  PressButton1(*form);  // an overflow
  // Back to plain numbers: (0;0;0) to (4;0;0) against (2;0;0) to (6;0;0), which share x from 2 to
  // 4. An answer after two failures shows that neither left the form stuck.
  form->Edit1->SetText("0");
  form->Edit4->SetText("4");
  form->Edit7->SetText("2");
  form->Edit8->SetText("0");
  form->Edit10->SetText("6");
  form->Edit11->SetText("0");
  PressButton1(*form);

  EXPECT_EQ(events, (std::vector<std::string>{
                        "answer", "Переполнение: числа слишком велики, чтобы с ними вычислять.",
                        "answer"}));
  // The hook sees both failures, though only the overflow also reached OnIntersectionFault.
  EXPECT_EQ(errors_.size(), 2u);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Found.Kind, TIntersectionKind::Point);
  EXPECT_EQ(seen[0].Found.Case, TIntersectionCase::Crossing);
  EXPECT_EQ(seen[0].Found.P.X, 1);
  EXPECT_EQ(seen[0].Found.P.Y, 0);
  EXPECT_EQ(seen[0].Seg2.A.Y, -1);
  EXPECT_EQ(seen[1].Found.Kind, TIntersectionKind::Segment);
  EXPECT_EQ(seen[1].Found.P.X, 2);
  EXPECT_EQ(seen[1].Found.Q.X, 4);
  EXPECT_EQ(seen[1].Seg1.B.X, 4);
  EXPECT_EQ(form->Memo1->GetText(), "Пересечение представляет отрезок с концами (2;0;0) и (4;0;0)");
}

TEST_F(Form1Test, ResizingTheWindowMovesNoControl) {
  const auto form = Open();
  Fl_Double_Window* w = form->Handle();
  const auto geometry = [&] {
    std::vector<std::array<int, 4>> g;
    for (const TControlLayout& c : Form1Layout.Controls) {
      const Fl_Widget* h = form->FindControl(c.Name)->Handle();
      g.push_back({h->x(), h->y(), h->w(), h->h()});
    }
    return g;
  };
  const auto before = geometry();
  // One size is larger than the design, the other is smaller than the area the controls cover:
  // Memo1 alone reaches down to 336 + 73 = 409.
  for (const auto& [width, height] : {std::pair{800, 700}, std::pair{200, 150}}) {
    w->resize(w->x(), w->y(), width, height);
    for (int i = 0; i < 5; ++i) Fl::check();
    EXPECT_EQ(w->w(), width);
    EXPECT_EQ(geometry(), before) << width << "x" << height;
  }
}

// Without a hook the message box comes up, modal and centred on the window,
// and the press returns once it is closed.
TEST_F(Form1Test, WithoutAHookTheErrorIsShownInAModalBoxOverTheWindow) {
  Application->OnException = nullptr;
  const auto form = Open();
  struct TSeen {
    Fl_Window* form;
    std::string title, text;
    // Starts far out of tolerance, so the centring checks fail if the timer never found a box.
    int dx = 1000, dy = 1000;
  } seen{form->Handle(), {}, {}};
  // Must be armed before the press, which does not return while the box is open. The box's own
  // event loop is what fires the timer.
  Fl::add_timeout(
      0.3,
      [](void* p) {
        auto& s = *static_cast<TSeen*>(p);
        Fl_Window* box = Fl::modal();
        if (!box) return;
        s.title = box->label() ? box->label() : "";
        // Joins the labels in child order, each followed by a bar; the expected string therefore
        // also fixes how many children have labels.
        for (int i = 0; i < box->children(); ++i)
          if (const char* l = box->child(i)->label()) s.text += std::string(l) + "|";
        s.dx = (box->x() + box->w() / 2) - (s.form->x() + s.form->w() / 2);
        s.dy = (box->y() + box->h() / 2) - (s.form->y() + s.form->h() / 2);
        // Hiding the box ends its loop and lets PressButton1 return.
        box->hide();
      },
      &seen);
  PressButton1(*form);
  EXPECT_EQ(seen.title, kCaption);
  EXPECT_EQ(seen.text, "Не задана координата x начала первого отрезка: поле пустое.|OK|");
  // Halving an odd width or height drops half a pixel, so the centres may differ by 1.
  EXPECT_LE(std::abs(seen.dx), 1);
  EXPECT_LE(std::abs(seen.dy), 1);
  EXPECT_TRUE(form->Visible());
}

// What a message box showed, seen from inside its event loop.
struct TBoxSeen {
  // Shown, Fixed, Resizable and Icon start at the opposite of what the cases expect, so a record
  // that was never filled in cannot pass.
  bool Shown = false;
  int X = 0, Y = 0, W = 0, H = 0;
  bool Fixed = false, Resizable = true, Icon = false;
  int OkX = 0, OkY = 0, OkW = 0, OkH = 0;
  std::vector<std::string> Lines;
  int FontSize = 0;
};

// Runs raise, which brings up a message box, and records the box.
TBoxSeen SeeMessageBox(const std::function<void()>& raise) {
  TBoxSeen seen;
  Fl::add_timeout(
      0.3,
      [](void* p) {
        auto& s = *static_cast<TBoxSeen*>(p);
        Fl_Window* box = Fl::modal();
        if (!box) return;
        s.Shown = true;
        s.X = box->x(), s.Y = box->y(), s.W = box->w(), s.H = box->h();
        s.Fixed = HasFixedSizeHints(box);
        s.Resizable = box->resizable() != nullptr;
        for (int i = 0; i < box->children(); ++i) {
          Fl_Widget* c = box->child(i);
          // The icon and the text are recognised by class, and the button by its label, so the
          // order of the children does not matter.
          if (dynamic_cast<TErrorIconWidget*>(c)) s.Icon = true;
          if (const auto* text = dynamic_cast<TMessageTextWidget*>(c)) {
            s.Lines = text->Lines();
            s.FontSize = text->Size();
          }
          if (c->label() && std::string(c->label()) == "OK")
            s.OkX = c->x(), s.OkY = c->y(), s.OkW = c->w(), s.OkH = c->h();
        }
        box->hide();
      },
      &seen);
  raise();
  return seen;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The word
// "не" is the bytes D0 BD D0 B5: BD and B5 are skipped, which gives 2.
size_t Characters(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The box fits the screen's work area, its OK button within it, whatever
// the density and however long the message; it keeps its size.
TEST_F(Form1Test, TheMessageBoxFitsTheScreenAtEveryDensity) {
  Application->OnException = nullptr;
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh);
  std::string words;
  // Far more words than a screen can show, ending in an unbroken run of 300 letters that offers no
  // space to wrap at.
  for (int i = 0; i < 3000; ++i) words += "слово" + std::to_string(i) + " ";
  words += std::string(300, 'w');
  for (const auto& [resources, scale] : {std::pair{"", 1}, std::pair{"Xft.dpi: 192\n", 2}}) {
    SCOPED_TRACE(scale);
    TDesktopResources dpi(resources);
    const auto form = Open();
    for (int i = 1; i <= 12; ++i) form->FindControl("Edit" + std::to_string(i))->SetText("0");
    form->Edit5->SetText(std::string(1000, 'z'));
    // Two routes to the box: a real press whose message quotes a field of 1000 letters, and a
    // direct call with the huge text, which no field error would produce.
    const TBoxSeen field = SeeMessageBox([&] { PressButton1(*form); });
    const TBoxSeen huge = SeeMessageBox(
        [&] { ShowMessageBox(kCaption, words, form->Handle(), form->PixelsPerInch()); });
    for (const TBoxSeen& box : {field, huge}) {
      ASSERT_TRUE(box.Shown);
      EXPECT_GE(box.X, sx);
      EXPECT_GE(box.Y, sy);
      EXPECT_LE(box.X + box.W, sx + sw);
      EXPECT_LE(box.Y + box.H, sy + sh);
      // The button's position is relative to the box, so it is compared with the box's size and
      // not with the screen.
      EXPECT_GE(box.OkX, 0);
      EXPECT_GE(box.OkY, 0);
      EXPECT_LE(box.OkX + box.OkW, box.W);
      EXPECT_LE(box.OkY + box.OkH, box.H);
      EXPECT_TRUE(box.Fixed);
      EXPECT_FALSE(box.Resizable);
      EXPECT_TRUE(box.Icon);
      EXPECT_EQ(box.FontSize, 13 * scale);
      ASSERT_FALSE(box.Lines.empty());
      for (const std::string& line : box.Lines)
        EXPECT_LE(Characters(line), kMessageLineChars) << line;
    }
    EXPECT_EQ(field.Lines, (std::vector<std::string>{
                               "Координата y конца первого отрезка:",
                               "«zzzzzzzzzzzzzzzzzzzz…zzzzzzzzzzzzzzzzzzzz» (символов: 1000)",
                               "не является числом."}));
    // Eight words of 6 characters with 7 spaces make 55 characters; a ninth would bring the line
    // to 62.
    EXPECT_EQ(huge.Lines.front(), "слово0 слово1 слово2 слово3 слово4 слово5 слово6 слово7");
    // The ellipsis takes three bytes in UTF-8, hence the 3. Ending on it shows that the text was
    // cut to fit and that the cut is marked.
    EXPECT_EQ(huge.Lines.back().substr(huge.Lines.back().size() - 3), "…");
  }
}

// A typed '@' is shown as typed: a label would read it as a symbol.
TEST_F(Form1Test, TheMessageBoxShowsTheTextAsItIs) {
  Application->OnException = nullptr;
  const auto form = Open();
  for (int i = 1; i <= 12; ++i) form->FindControl("Edit" + std::to_string(i))->SetText("0");
  form->Edit1->SetText("1@->");
  const TBoxSeen box = SeeMessageBox([&] { PressButton1(*form); });
  EXPECT_EQ(box.Lines, (std::vector<std::string>{
                           "Координата x начала первого отрезка: «1@->» не является", "числом."}));
}

TEST_F(Form1Test, AFieldTakesALongPasteWholeAndEveryByteOfIt) {
  const auto form = Open();
  // 1572864 bytes, far above the 32767 that Fl_Input accepts by default, so the field must have
  // had its limit raised.
  std::string digits(1536 * 1024, '7');
  static_cast<Fl_Input*>(form->Edit2->Handle())->value("");
  form->Edit2->Handle()->take_focus();
  // FL_PASTE takes its text from these two globals, so the event can be handed straight to the
  // widget without a clipboard.
  Fl::e_text = digits.data();
  Fl::e_length = static_cast<int>(digits.size());
  form->Edit2->Handle()->handle(FL_PASTE);
  EXPECT_EQ(form->Edit2->GetText().size(), digits.size());

  // A NUL in a field is read, and shown, not taken for the text's end.
  for (int i = 1; i <= 12; ++i) form->FindControl("Edit" + std::to_string(i))->SetText("0");
  // The explicit length keeps all three bytes; built from the literal alone, the string would stop
  // at the NUL and hold just "1".
  std::string bytes("1\0x", 3);
  static_cast<Fl_Input*>(form->Edit3->Handle())->value("");
  form->Edit3->Handle()->take_focus();
  Fl::e_text = bytes.data();
  Fl::e_length = 3;
  form->Edit3->Handle()->handle(FL_PASTE);
  EXPECT_EQ(form->Edit3->GetText(), bytes);
  PressButton1(*form);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].Message,
            "Координата z начала первого отрезка: «1\\x00x» не является числом.");
}

// A result line longer than the box is wide wraps at its edge: no
// horizontal scroll bar hides it, and the box stays editable.
TEST_F(Form1Test, TheResultBoxWrapsALongLine) {
  const auto form = Open();
  // Both segments lie on the line x = y = z, from a to 3 and from b to 5. They share b to 3, and
  // the long digits of b make the printed line wide.
  const std::string a = "0.123456789012345", b = "1.23456789012345";
  TypeCoordinates(*form, {a, a, a, "3", "3", "3", b, b, b, "5", "5", "5"});
  PressButton1(*form);
  const std::string line = form->Memo1->GetText();
  ASSERT_EQ(line,
            "Пересечение представляет отрезок с концами (1.23456789012345;1.23456789012345;"
            "1.23456789012345) и (3;3;3)");
  for (int i = 0; i < 5; ++i) Fl::check();
  const TTextView view = TextView(form->Memo1->Handle());
  EXPECT_FALSE(view.HorizontalScrollBar);
  // A lower bound, since the exact number of rows depends on the font in use.
  EXPECT_GE(view.DisplayLines, 2);
  form->Memo1->Handle()->take_focus();
  // Ctrl+End moves the cursor to the end of the text, so the typed mark must appear after the last
  // character.
  Key(*form, FL_End, FL_CTRL);
  Type(*form, "!");
  EXPECT_EQ(form->Memo1->GetText(), line + "!");
}

}  // namespace
