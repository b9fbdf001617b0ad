// Pastes through the real clipboard and primary selection, in process: the
// texts come from xclip, as from any other program, or from the window
// itself; large ones in pieces (INCR), which FLTK's own transfer breaks on.
#include "forms/clipboard.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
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

// x11_selection_owner (SELECTION_OWNER) holds the clipboard with args; it
// returns once it owns it.
void OfferWithOwner(std::vector<std::string> args) {
  args.insert(args.begin(), {SELECTION_OWNER, "clipboard"});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, SELECTION_OWNER, nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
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

// The whole transfer has one end: pieces each well within the silence
// allowed, but too slow in all, are refused when the whole time is up.
TEST_F(ClipboardTest, ASlowTransferIsRefusedWhenItsWholeTimeIsUp) {
  OfferWithOwner({"pieces", "300", "0123456789"});
  const auto start = std::chrono::steady_clock::now();
  try {
    SelectionText(true, kPasteLimit, 1000, 2000);
    FAIL() << "no error";
  } catch (const EPasteError& e) {
    EXPECT_STREQ(e.what(),
                 "Программа, из которой вставляют текст, не передала его вовремя; ничего не "
                 "вставлено.");
  }
  // Not a moment before: the pieces would all have come in 3.3 s.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
  // Silence between pieces counts as before an answer.
  OfferWithOwner({"pieces", "1500", "01"});
  EXPECT_THROW(SelectionText(true, kPasteLimit, 1000, 10000), EPasteError);
  // Within both, slow pieces arrive whole.
  OfferWithOwner({"pieces", "100", "12345"});
  EXPECT_EQ(SelectionText(true, kPasteLimit, 1000, 5000), "12345");
}

// An owner that answers a request for text with something else: 32-bit
// items (which Xlib hands over as longs), another type. Refused, with a
// message, the field as it was; Latin-1 as STRING is text.
TEST_F(ClipboardTest, AnAnswerThatIsNotTextIsRefused) {
  const std::string notText =
      "Программа, из которой вставляют текст, передала не текст; ничего не вставлено.";
  const struct {
    const char* What;
    std::vector<std::string> Owner;
    std::string Error, Field;
  } rows[] = {
      {"32-bit items", {"format32", "0 0 0 2 0 0 1 -1 0 1 1 0"}, notText, "7"},
      {"32-bit items, short", {"format32", "5"}, notText, "7"},
      {"an image", {"type", "image/png", "abc"}, notText, "7"},
      {"atoms", {"type", "ATOM", "abcd"}, notText, "7"},
      {"Latin-1 as STRING", {"type", "STRING", "caf\xE9"}, "", "7café"},
      {"UTF-8", {"type", "UTF8_STRING", "café"}, "", "7café"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.What);
    errors_.clear();
    OfferWithOwner(row.Owner);
    form_->Edit2->SetText("7");
    CtrlV(*form_->Edit2);
    EXPECT_EQ(form_->Edit2->GetText(), row.Field);
    if (row.Error.empty()) {
      EXPECT_TRUE(errors_.empty());
    } else {
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_EQ(errors_[0], row.Error);
    }
  }
}

// Text that is not UTF-8 never reaches FLTK, which reads a sequence's
// length from its first byte (six for 0xFC to 0xFF) past the text's end:
// refused with a message through every way, the field and the result box as
// they were. Well-formed text, a NUL too, goes in as it came.
TEST_F(ClipboardTest, TextThatIsNotUtf8IsRefusedWhicheverWayItComes) {
  const struct {
    std::string Text;
    std::string Error;  // the message, empty for none
  } rows[] = {
      {"abc\xFF",
       "Вставляемый текст не в кодировке UTF-8: байт 4 (0xFF) не складывается в знак; "
       "ничего не вставлено."},
      {"abc\xF8",
       "Вставляемый текст не в кодировке UTF-8: байт 4 (0xF8) не складывается в знак; "
       "ничего не вставлено."},
      {"\xFC",
       "Вставляемый текст не в кодировке UTF-8: байт 1 (0xFC) не складывается в знак; "
       "ничего не вставлено."},
      {"1 2\xE2\x82",
       "Вставляемый текст не в кодировке UTF-8: байт 4 (0xE2) не складывается в "
       "знак; ничего не вставлено."},
      {"\xC0\xAF",
       "Вставляемый текст не в кодировке UTF-8: байт 1 (0xC0) не складывается в знак; "
       "ничего не вставлено."},
      {"д\xC1\xBF",
       "Вставляемый текст не в кодировке UTF-8: байт 3 (0xC1) не складывается в "
       "знак; ничего не вставлено."},
      {"a\x80"
       "b",
       "Вставляемый текст не в кодировке UTF-8: байт 2 (0x80) не складывается в знак; "
       "ничего не вставлено."},
      {"\xED\xA0\x80",
       "Вставляемый текст не в кодировке UTF-8: байт 1 (0xED) не складывается в "
       "знак; ничего не вставлено."},
      {"\xF4\x90\x80\x80",
       "Вставляемый текст не в кодировке UTF-8: байт 1 (0xF4) не "
       "складывается в знак; ничего не вставлено."},
      {"x\u20ACy", ""},
      {std::string("a\0b", 3), ""},
  };
  for (const auto& row : rows) {
    for (const char* how : {"Ctrl+V", "middle button", "Вставить", "result box"}) {
      SCOPED_TRACE(std::string(how) + ": " + row.Text);
      errors_.clear();
      const bool primary = std::string(how) == "middle button";
      OfferWithXclip(row.Text, !primary);
      form_->Edit5->SetText("5 ");
      form_->Memo1->SetText("Пересечение пусто");
      if (std::string(how) == "Ctrl+V") CtrlV(*form_->Edit5);
      if (primary) PasteSelection(*form_->Edit5->Handle(), false);
      if (std::string(how) == "Вставить") form_->Edit5->PasteFromClipboard();
      if (std::string(how) == "result box") PasteSelection(*form_->Memo1->Handle(), true);
      const bool memo = std::string(how) == "result box";
      if (row.Error.empty()) {
        EXPECT_TRUE(errors_.empty());
        EXPECT_EQ(form_->Edit5->GetText(), memo ? "5 " : "5 " + row.Text);
        // FLTK's editor takes a text up to its NUL, at its cursor.
        if (memo) {
          EXPECT_EQ(form_->Memo1->GetText(),
                    row.Text.substr(0, row.Text.find('\0')) + "Пересечение пусто");
        }
      } else {
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0], row.Error);
        EXPECT_EQ(form_->Edit5->GetText(), "5 ");
        EXPECT_EQ(form_->Memo1->GetText(), "Пересечение пусто");
      }
    }
  }
}

// The limit counts the field's text with the paste, not the paste alone: a
// gibibyte into a field of one byte lost its last byte in FLTK. FLTK makes
// room for both before the selection goes, and its buffer's doubling never
// ends at 2^30, so a selection replaced counts too.
TEST_F(ClipboardTest, TheLimitCountsTheFieldsTextWithThePaste) {
  const std::string refused =
      "Текст поля и вставляемый текст вместе — 1 ГиБ или больше: столько поле не вмещает; "
      "ничего не вставлено.";
  auto* field = static_cast<Fl_Input*>(form_->Edit1->Handle());
  // Its first word no number: the form's search for twelve ends there.
  std::string text(kPasteLimit, '1');
  text[0] = 'x';
  text[1] = ' ';
  text.back() = '2';
  form_->Edit1->SetText("0");
  field->position(1);
  DeliverPaste(*field, text);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], refused);
  EXPECT_EQ(form_->Edit1->GetText(), "0");
  errors_.clear();
  text.resize(kPasteLimit - 1);
  text.back() = '2';
  form_->Edit1->SelectAll();
  DeliverPaste(*field, text);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], refused);
  EXPECT_EQ(form_->Edit1->GetText(), "0");
  // Into an empty field it fits and arrives whole; a trailing newline, which
  // FLTK drops, is not counted.
  errors_.clear();
  text += "\n";
  form_->Edit1->SetText("");
  DeliverPaste(*field, text);
  EXPECT_TRUE(errors_.empty());
  ASSERT_EQ(static_cast<std::size_t>(field->size()), kPasteLimit - 1);
  EXPECT_EQ(field->value()[kPasteLimit - 2], '2');
  form_->Edit1->SetText("");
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
