// Pastes through the real clipboard and primary selection, in process: the
// texts come from xclip, as from any other program, or from the window
// itself; large ones in pieces (INCR), which FLTK's own transfer breaks on.
#include "forms/clipboard.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <gtest/gtest.h>

#include "numbers/decimal_separator.h"
#include "window/unit1.h"
#include "x_session.h"

namespace {

// xclip reads the text, then serves it in the background until another
// owner takes the selection or the X server goes; its output goes nowhere,
// so it holds no pipe of the test runner's open.
void OfferWithXclip(const std::string& text, bool clipboard) {
  const std::string command = std::string("xclip -selection ") +
                              (clipboard ? "clipboard" : "primary") + " -i >/dev/null 2>&1";
  // An owner of another program that went could leave its window's number
  // to xclip's, which would then not look new; this process's stays.
  TakeSelection(clipboard);
  const unsigned long previous = SelectionOwner(clipboard);
  FILE* pipe = popen(command.c_str(), "w");
  ASSERT_NE(pipe, nullptr);
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), pipe), text.size());
  ASSERT_EQ(pclose(pipe), 0);
  // xclip may still be on its way to owning it when its first process ends.
  ASSERT_TRUE(WaitForNewSelectionOwner(clipboard, previous));
  Fl::check();
}

// Digits that differ from place to place, so a piece lost, doubled or
// out of order shows; a mark at the very end.
std::string LongText(std::size_t size) {
  std::string text(size, '0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('0' + (i * 7 + i / 4099) % 10);
  text.back() = 'E';
  return text;
}

class ClipboardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Application->Initialize(); }
  void SetUp() override {
    Application->OnException = [this](TObject*, const std::exception& e) {
      errors_.push_back(e.what());
    };
    form_ = std::make_unique<TForm1>(nullptr);
    form_->Show();
    GiveInputFocus(form_->Handle());
    for (int i = 0; i < 20; ++i) Fl::check();
  }
  void TearDown() override { Application->OnException = nullptr; }

  void CtrlV(TEdit& edit) {
    edit.Handle()->take_focus();
    Fl::e_keysym = 'v';
    Fl::e_state = FL_CTRL;
    Fl::e_text = const_cast<char*>("\x16");
    Fl::e_length = 1;
    Fl::handle(FL_KEYBOARD, form_->Handle());
    Fl::e_state = 0;
  }

  std::string Fields() const {
    std::string all;
    for (int i = 1; i <= 12; ++i) {
      if (i > 1) all += '|';
      all += form_->FindControl("Edit" + std::to_string(i))->GetText();
    }
    return all;
  }

  std::unique_ptr<TForm1> form_;
  std::vector<std::string> errors_;
};

TEST_F(ClipboardTest, LargeTextsFromAnotherProgramArriveWhole) {
  for (const bool clipboard : {true, false}) {
    for (const std::size_t size :
         {std::size_t{1} << 20, std::size_t{2} << 20, std::size_t{16} << 20}) {
      SCOPED_TRACE((clipboard ? "clipboard, " : "primary, ") + std::to_string(size));
      const std::string text = LongText(size);
      OfferWithXclip(text, clipboard);
      EXPECT_TRUE(SelectionText(clipboard) == text);
      form_->Edit1->SetText("");
      form_->Edit1->Handle()->take_focus();
      PasteSelection(*form_->Edit1->Handle(), clipboard);
      const std::string got = form_->Edit1->GetText();
      EXPECT_EQ(got.size(), size);
      EXPECT_TRUE(got == text);
    }
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ClipboardTest, CtrlVOfSixteenMebibytesFillsTheField) {
  const std::string text = LongText(std::size_t{16} << 20);
  OfferWithXclip(text, true);
  CtrlV(*form_->Edit4);
  EXPECT_TRUE(form_->Edit4->GetText() == text);
  EXPECT_TRUE(errors_.empty());
}

// The result box's pastes take the same way: Ctrl+V and the middle button.
TEST_F(ClipboardTest, TheResultBoxTakesLargePastesWhole) {
  const std::string text = LongText(std::size_t{2} << 20);
  OfferWithXclip(text, true);
  form_->Memo1->Handle()->take_focus();
  Fl::e_keysym = 'v';
  Fl::e_state = FL_CTRL;
  Fl::handle(FL_KEYBOARD, form_->Handle());
  Fl::e_state = 0;
  EXPECT_TRUE(form_->Memo1->GetText() == text);
  EXPECT_TRUE(errors_.empty());
}

// More than the limit is refused whole, with a message, never cut short.
TEST_F(ClipboardTest, ATextBeyondTheLimitIsRefused) {
  OfferWithXclip(LongText(std::size_t{2} << 20), true);
  try {
    SelectionText(true, std::size_t{1} << 20);
    FAIL() << "no error";
  } catch (const EPasteError& e) {
    EXPECT_STREQ(e.what(),
                 "Вставляемый текст больше 1 ГиБ — столько поле не вмещает; ничего не вставлено.");
  }
  // Sent in one piece as well as in INCR pieces.
  OfferWithXclip(LongText(1000), true);
  EXPECT_THROW(SelectionText(true, 999), EPasteError);
  EXPECT_EQ(SelectionText(true, 1000).size(), 1000u);
}

TEST_F(ClipboardTest, AnOwnerThatNeverAnswersGivesAMessageNotAHang) {
  const TSilentClipboardOwner silent;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(SelectionText(true, kPasteLimit, 300), EPasteError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // Through a field: the message box's text, the field untouched.
  form_->Edit2->SetText("7");
  CtrlV(*form_->Edit2);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0],
            "Программа, из которой вставляют текст, не передала его вовремя; ничего не вставлено.");
  EXPECT_EQ(form_->Edit2->GetText(), "7");
}

TEST_F(ClipboardTest, TheWindowsOwnCopyIsPastedWithoutTheServer) {
  SetClipboardText("Копия");
  EXPECT_EQ(SelectionText(true), "Копия");
  EXPECT_THROW(SelectionText(true, 3), EPasteError);
}

struct TPasteRow {
  const char* What;
  std::string Text;
  bool Comma;
  std::string Fields;  // all twelve after the paste into Edit5, '|' between
};

// Through xclip and Ctrl+V into Edit5: twelve numbers fill the twelve fields
// and leave the result box alone; any other text goes into Edit5 as FLTK
// pastes it (trailing blanks dropped).
TEST_F(ClipboardTest, TwelveNumbersFillTheFieldsAndAnythingElseGoesIntoTheField) {
  const std::string before = "1|2|3|4|5|6|7|8|9|10|11|12";
  const TPasteRow rows[] = {
      {"blanks", "0 0 0 2 0 0 1 -1 0 1 1 0", false, "0|0|0|2|0|0|1|-1|0|1|1|0"},
      {"tabs and newlines", "0\t0\t0\n2\t0\t0\n1 -1 0\n1 1 0\n", false, "0|0|0|2|0|0|1|-1|0|1|1|0"},
      {"comma separator", "0,5 0 0 2,5 0 0 1,5 -1 0 1,5 1 0", true,
       "0,5|0|0|2,5|0|0|1,5|-1|0|1,5|1|0"},
      {"points where the separator is a comma", "0.5 0 0 2 0 0 1 -1 0 1 1 0", true,
       "1|2|3|4|5 0.5 0 0 2 0 0 1 -1 0 1 1 0|6|7|8|9|10|11|12"},
      {"eleven numbers", "0 0 0 2 0 0 1 -1 0 1 1\n", false,
       "1|2|3|4|5 0 0 0 2 0 0 1 -1 0 1 1|6|7|8|9|10|11|12"},
      {"a number and text", "5 abc", false, "1|2|3|4|5 5 abc|6|7|8|9|10|11|12"},
  };
  for (const TPasteRow& row : rows) {
    SCOPED_TRACE(row.What);
    const char saved = DecimalSeparator();
    SetDecimalSeparator(row.Comma ? ',' : '.');
    for (int i = 1; i <= 12; ++i)
      form_->FindControl("Edit" + std::to_string(i))->SetText(std::to_string(i));
    form_->Memo1->SetText("Пересечение пусто");
    // The cursor after "5 ", where the text goes when it is not a case.
    form_->Edit5->SetText("5 ");
    OfferWithXclip(row.Text, true);
    CtrlV(*form_->Edit5);
    SetDecimalSeparator(saved);
    EXPECT_EQ(Fields(), row.Fields);
    EXPECT_EQ(form_->Memo1->GetText(), "Пересечение пусто");
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
