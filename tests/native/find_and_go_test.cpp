// Find and Go to on the extended editor: the keys, what the dialogs start with,
// where a search lands and what it says, and that nothing but the selection and
// the caret ever changes.
#include <gtest/gtest.h>

#include "hexeditor_ex/headless/headless_find.h"
#include "input_fixture.h"

namespace ostrel::testing {
namespace {

// Key code that Press sends for F3; pressed with ssShift it searches backwards, as the first test
// shows.
constexpr int kF3 = 0x72;

// Clears the shared headless find recorder before and after each test, so dialogs, reports and
// beeps recorded by one test cannot leak into the next.
class FindAndGoTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    finder().Reset();
  }
  void TearDown() override {
    finder().Reset();
    InputTest::TearDown();
  }
  // Returns the single recorder that every editor reports to; tests read FindDialogs, GoToDialogs,
  // Reports, Beeps, Russian and Gone from it.
  static headless::THeadlessFind& finder() { return headless::HeadlessFind(); }

  // Data, unmodified, with one undo step recorded, so that a test can see the
  // history stay as it was.
  void Load(const Bytes& bytes) {
    SetData(editor, bytes);
    if (!bytes.empty()) {
      // Flipping the first byte and flipping it back leaves the bytes as given but puts history in
      // place, so Take captures a non-empty undo description; empty data records nothing.
      editor.ChangeByte(bytes[0], bytes[0] ^ 0xFF, "", 2, 0);
      editor.ChangeByte(bytes[0] ^ 0xFF, bytes[0], "", 2, 0);
    }
    // Cleared after the two changes so the snapshot starts from an unmodified editor even though
    // history exists.
    editor.SetModified(false);
    At(0);
  }
  // The state that finding and going to must leave alone: the bytes, the modified flag, the undo
  // description and whether redo is possible.
  struct Snapshot {
    Bytes data;
    bool modified;
    std::string undo;
    bool canRedo;
  };
  Snapshot Take() { return {DataOf(editor), editor.Modified(), editor.UndoDescription(), editor.CanRedo()}; }
  // Compares field by field, so a failure names which part of the state changed.
  void ExpectUntouched(const Snapshot& before) {
    Snapshot now = Take();
    EXPECT_EQ(now.data, before.data);
    EXPECT_EQ(now.modified, before.modified);
    EXPECT_EQ(now.undo, before.undo);
    EXPECT_EQ(now.canRedo, before.canRedo);
  }
  // Runs a search straight from filled-in fields, with no dialog; the defaults are a downward,
  // case-insensitive hex search, and the search becomes the LastSearch that F3 repeats.
  TFindReport Find(const char* text, TSearchKind kind = TSearchKind::Hex,
                   TSearchDirection direction = TSearchDirection::Down, bool matchCase = false) {
    return editor.FindFromFields({text, kind, matchCase, direction});
  }
  // first and last are inclusive offsets, so a four-byte match at 20 selects 20 to 23; inChar
  // names the pane the caret must be in.
  void ExpectSelected(int32_t first, int32_t last, bool inChar) {
    EXPECT_EQ(editor.SelFirst(), first);
    EXPECT_EQ(editor.SelLast(), last);
    EXPECT_EQ(CaretCellPos(), first);  // the caret at the match's start
    EXPECT_EQ(editor.InCharPane(), inChar);
  }

  // Overwrite mode, so that keys without modifiers drop the selection first.
  Bytes Sample() {
    Bytes b(300, 0x11);
    const Bytes put = {0x4D, 0x5A, 0x90, 0x00};
    for (size_t at : {20u, 150u, 280u}) std::copy(put.begin(), put.end(), b.begin() + at);
    return b;
  }
};

TEST_F(FindAndGoTest, KeysOpenTheDialogsAndFindAgain) {
  editor.SetInsertMode(false);
  Load(Sample());
  const Snapshot before = Take();
  // Ctrl+F records a find dialog for this editor; with nothing selected and no earlier search the
  // field is empty and the kind follows the caret's pane, here the hex pane.
  EXPECT_EQ(Press('F', ssCtrl), 0);
  ASSERT_EQ(finder().FindDialogs.size(), 1u);
  EXPECT_EQ(finder().FindDialogs[0].Editor, &editor);
  EXPECT_EQ(finder().FindDialogs[0].Fields.Kind, TSearchKind::Hex);
  EXPECT_EQ(finder().FindDialogs[0].Fields.Text, "");

  EXPECT_EQ(Press(kF3), 0);  // no search yet: the dialog opens
  EXPECT_EQ(finder().FindDialogs.size(), 2u);
  // SelAnchor -1 means no selection: opening the dialog selects nothing.
  EXPECT_TRUE(editor.SelAnchor() == -1);

  EXPECT_TRUE(Find("4D 5A ?? 00").Done);
  ExpectSelected(20, 23, false);
  EXPECT_EQ(Press(kF3), 0);
  ExpectSelected(150, 153, false);
  EXPECT_EQ(Press(kF3), 0);
  ExpectSelected(280, 283, false);
  EXPECT_EQ(Press(kF3, ssShift), 0);
  ExpectSelected(150, 153, false);
  EXPECT_EQ(Press(kF3, ssShift), 0);
  ExpectSelected(20, 23, false);
  EXPECT_EQ(Press(kF3, ssShift), 0);  // round the start to the last
  ExpectSelected(280, 283, false);
  EXPECT_EQ(finder().Reports.back().Message, "Found at 0x118, going on from the end.");
  EXPECT_EQ(editor.LastSearch().Direction, TSearchDirection::Down);  // the keys leave the dialog's

  // Go to's field starts with the caret's offset in the gutter's format, here the last match at
  // 280.
  EXPECT_EQ(Press('G', ssCtrl), 0);
  ASSERT_EQ(finder().GoToDialogs.size(), 1u);
  EXPECT_EQ(finder().GoToDialogs[0].Offset, "0x118");
  ExpectUntouched(before);
}

TEST_F(FindAndGoTest, InsertModeFindsNextAndBackToo) {
  editor.SetInsertMode(true);
  Load(Sample());
  // The caret at 200 in the character pane, so a downward search finds 280 first and keeps the
  // character pane.
  At(200, true);
  EXPECT_TRUE(Find("4d 5a").Done);
  ExpectSelected(280, 281, true);  // in the pane the caret was in
  // From 280 nothing lies further down, so the search wraps to 20 and says so.
  EXPECT_EQ(Press(kF3), 0);
  ExpectSelected(20, 21, true);
  EXPECT_EQ(finder().Reports.back().Message, "Found at 0x014, going on from the start.");
  EXPECT_EQ(Press(kF3, ssShift), 0);
  ExpectSelected(280, 281, true);
}

TEST_F(FindAndGoTest, TheFieldStartsWithAShortSelectionOrTheLastSearch) {
  Load(Bytes{'H', 'i', 0x01, '!', 0xE9});
  // Selects five bytes inclusive; with the caret in the hex pane they are offered as spaced
  // upper-case hex pairs.
  editor.SelectRange(0, 4);
  EXPECT_EQ(editor.FindDialogFields().Text, "48 69 01 21 E9");
  EXPECT_EQ(editor.FindDialogFields().Kind, TSearchKind::Hex);
  At(1, true);
  // In the character pane a short selection is offered as text when every byte displays as a
  // character; byte 01 shows as the mask character '.'.
  editor.SelectRange(1, 4);
  EXPECT_EQ(editor.FindDialogFields().Text, "i.!\xC3\xA9");  // as the pane shows it, UTF-8
  EXPECT_EQ(editor.FindDialogFields().Kind, TSearchKind::Text);
  editor.SetMaskChar(0);  // byte 01 shows as a control character: hex then
  EXPECT_EQ(editor.FindDialogFields().Text, "69 01 21 E9");
  EXPECT_EQ(editor.FindDialogFields().Kind, TSearchKind::Hex);
  editor.SetMaskChar('.');

  editor.ResetSelection(true);
  EXPECT_EQ(editor.FindDialogFields().Kind, TSearchKind::Text);  // nothing found yet: the pane's
  EXPECT_EQ(editor.FindDialogFields().Text, "");
  // Remembered as LastSearch, direction included; loading new data below does not clear it.
  Find("21", TSearchKind::Hex, TSearchDirection::Up);
  Load(Bytes(100, 0x21));
  // 100 bytes are too many to offer, so the field falls back to the last search.
  editor.SelectAll();
  const TFindFields fields = editor.FindDialogFields();  // too long: the last search
  EXPECT_EQ(fields.Text, "21");
  EXPECT_EQ(fields.Kind, TSearchKind::Hex);
  EXPECT_EQ(fields.Direction, TSearchDirection::Up);
}

TEST_F(FindAndGoTest, NotFoundBadInputAndStopChangeNothing) {
  editor.SetInsertMode(false);
  Load(Sample());
  At(7, true);
  editor.SelectRange(7, 9);
  // Taken after selecting 7 to 9 with the caret in the character pane, the state every case below
  // must keep.
  const Snapshot before = Take();
  struct Case {
    const char* text;
    TSearchKind kind;
    const char* message;
    int beeps;
  } cases[] = {
      {"4D 5A 91", TSearchKind::Hex, "Not found.", 1},
      {"4D5", TSearchKind::Hex, "Every byte takes two hex digits, or ?? for any byte.", 0},
      {"4D Z", TSearchKind::Hex,
       "\xE2\x80\x9CZ\xE2\x80\x9D is not a hex digit. Write bytes as pairs of hex digits (4D 5A), ?? for any byte.", 0},
      {"  ", TSearchKind::Hex, "Type what to find.", 0},
      {"", TSearchKind::Text, "Type what to find.", 0},
      {"\xD0\xAF", TSearchKind::Text, "The text has characters that the system's code page does not have.", 0},
  };
  for (const Case& c : cases) {
    // Reset per case so only this search's beeps count: just the valid pattern without a match
    // beeps, input errors show a message silently.
    finder().Beeps = 0;
    const TFindReport report = Find(c.text, c.kind);
    EXPECT_FALSE(report.Done) << c.text;
    EXPECT_EQ(report.Message, c.message);
    EXPECT_EQ(finder().Reports.back().Message, c.message);
    EXPECT_EQ(finder().Beeps, c.beeps) << c.text;
    // No failing case moves the selection or the caret.
    EXPECT_EQ(editor.SelFirst(), 7);
    EXPECT_EQ(editor.SelLast(), 9);
    EXPECT_EQ(CaretCellPos(), 7);
  }
  // The first case was valid though unmatched, so it stays the last search; the malformed ones
  // after it do not replace it.
  EXPECT_EQ(editor.LastSearch().Text, "4D 5A 91");  // bad input is not remembered
  ExpectUntouched(before);
}

TEST_F(FindAndGoTest, EscapeStopsALongSearchUnderTheHourglass) {
  // Three MiB with no byte 22 in them, so without interruption the search scans to the end.
  Load(Bytes(3 << 20, 0x11));
  // Escape is reported as held down for the whole search.
  Hold(0x1B, true);
  const TFindReport report = Find("22");
  Hold(0x1B, false);
  EXPECT_EQ(report.Message, "Search stopped.");
  EXPECT_EQ(editor.SelAnchor(), -1);
  // Depth 0 shows the cursor pushed for the search was popped again; the second-last recorded
  // shape shows it was the hourglass.
  EXPECT_EQ(editor.CursorStackDepth(), 0u);
  ASSERT_GE(window.Cursors().size(), 2u);
  EXPECT_EQ(window.Cursors()[window.Cursors().size() - 2], platform::CursorShape::HourGlass);
  // Without Escape it goes through the same data to the end.
  EXPECT_EQ(Find("22").Message, "Not found.");
}

TEST_F(FindAndGoTest, TextGoesThroughTheTranslationWithOrWithoutCase) {
  editor.SetInsertMode(false);
  // "Hello" in EBCDIC, then "HELLO".
  Load(Bytes{0x40, 0xC8, 0x85, 0x93, 0x93, 0x96, 0x40, 0xC8, 0xC5, 0xD3, 0xD3, 0xD6});
  // Text searches go through the translation, so typed text is compared with the EBCDIC bytes.
  editor.SetTranslation(tkBCD);
  EXPECT_TRUE(Find("hello", TSearchKind::Text).Done);
  ExpectSelected(1, 5, false);
  // Each search starts after the current match, so the second finds the upper-case word.
  EXPECT_TRUE(Find("hello", TSearchKind::Text).Done);
  ExpectSelected(7, 11, false);
  EXPECT_TRUE(Find("HELLO", TSearchKind::Text, TSearchDirection::Down, true).Done);
  ExpectSelected(7, 11, false);
  // With case, only 7 to 11 matches; the repeated search wraps round and lands on it again.
  EXPECT_TRUE(Find("HELLO", TSearchKind::Text, TSearchDirection::Down, true).Done);
  ExpectSelected(7, 11, false);  // the only one, found again round the end
  EXPECT_FALSE(Find("hello", TSearchKind::Text, TSearchDirection::Down, true).Done);
  EXPECT_TRUE(Find("Hello", TSearchKind::Text, TSearchDirection::Down, true).Done);
  ExpectSelected(1, 5, false);
}

TEST_F(FindAndGoTest, GoToEveryFormAndRefusals) {
  editor.SetInsertMode(false);
  Load(Sample());
  At(100, true);
  editor.SelectRange(100, 104);
  const Snapshot before = Take();
  // The caret at 100 shown in the gutter format.
  EXPECT_EQ(editor.GoToFieldText(), "0x064");
  // Cases run in order and signed ones move from the caret the previous case left: -0x10 from 299
  // gives 283, +16 from 283 gives 299; bare "1F" lacks a prefix or suffix, "300" is past the last
  // offset 0x12B (299).
  struct Case {
    const char* text;
    bool moved;
    int32_t caret;
    const char* message;
  } cases[] = {
      {"0x1F", true, 31, ""},     {"$20", true, 32, ""},    {"21h", true, 33, ""},
      {"34", true, 34, ""},       {"0x012B", true, 299, ""}, {"-0x10", true, 283, ""},
      {"+16", true, 299, ""},     {"", false, 0, "Type an offset."},
      {"1F", false, 0, "\xE2\x80\x9C" "1F\xE2\x80\x9D is not an offset. Write it as the offset column does, as 0x1F, $1F or 1Fh, or in decimal."},
      {"300", false, 0, "\xE2\x80\x9C" "300\xE2\x80\x9D is outside the data: offsets go from 0x000 to 0x12B."},
      {"-300", false, 0, "\xE2\x80\x9C-300\xE2\x80\x9D is outside the data: offsets go from 0x000 to 0x12B."},
  };
  // Tracks the expected caret: refused inputs leave it where the last accepted input put it.
  int32_t caret = 100;
  for (const Case& c : cases) {
    const TFindReport report = editor.GoToText(c.text);
    EXPECT_EQ(report.Done, c.moved) << c.text;
    EXPECT_EQ(report.Message, c.message) << c.text;
    if (c.moved) caret = c.caret;
    EXPECT_EQ(CaretCellPos(), caret) << c.text;
    EXPECT_TRUE(editor.InCharPane());
    if (c.moved) {
      // An accepted go-to drops the selection; the snapshot still matches because it holds no
      // selection.
      EXPECT_EQ(editor.SelAnchor(), -1);
    }
  }
  ExpectUntouched(before);
}

TEST_F(FindAndGoTest, GoToTheAppendPositionOnlyInInsertMode) {
  // In insert mode offset 16 of 16 bytes is the append position past the last byte; overwrite mode
  // refuses it, and with no data even 0 is refused.
  Load(Sequence(16));
  editor.SetInsertMode(true);
  EXPECT_TRUE(editor.GoToText("16").Done);
  EXPECT_EQ(CaretCellPos(), 16);
  editor.SetInsertMode(false);
  EXPECT_FALSE(editor.GoToText("16").Done);
  Load({});
  EXPECT_EQ(editor.GoToText("0").Message, "There is no byte to go to.");
}

TEST_F(FindAndGoTest, RussianTextsOnARussianSystem) {
  // Makes the recorder act as a Russian system, so messages come from the Russian table.
  finder().Russian = true;
  Load(Sample());
  EXPECT_EQ(Find("4D 5A 91").Message, "Не найдено.");
  EXPECT_EQ(editor.GoToText("x").Message,
            "«x» — не смещение. Пишите его как в столбце смещений, как 0x1F, $1F или 1Fh, или десятичным числом.");
}

TEST(FindTexts, BothLanguagesAreCompleteWithTheSamePlaceholders) {
  // Treats TFindTexts as an array of const char* and counts its entries, which holds only while
  // the struct has nothing but such pointers.
  constexpr size_t kCount = sizeof(TFindTexts) / sizeof(const char*);
  auto* english = reinterpret_cast<const char* const*>(&kEnglishFindTexts);
  auto* russian = reinterpret_cast<const char* const*>(&kRussianFindTexts);
  auto placeholders = [](const char* text) {
    int count = 0;
    // Counts "%s" placeholders; each message must have as many in both languages so it is filled
    // in alike.
    for (const char* p = text; *p; ++p) count += p[0] == '%' && p[1] == 's';
    return count;
  };
  for (size_t i = 0; i < kCount; ++i) {
    ASSERT_NE(english[i], nullptr);
    ASSERT_NE(russian[i], nullptr);
    EXPECT_STRNE(english[i], "") << i;
    EXPECT_STRNE(russian[i], "") << i;
    EXPECT_EQ(placeholders(english[i]), placeholders(russian[i])) << english[i];
  }
}

// An editor's destructor reports its address in Gone; the address is only compared, never
// dereferenced after the scope ends.
TEST(FindAndGoLifetime, AnEditorThatGoesClosesItsDialog) {
  headless::HeadlessFind().Reset();
  THexEditorEx* address = nullptr;
  {
    THexEditorEx editor;
    address = &editor;
  }
  ASSERT_EQ(headless::HeadlessFind().Gone.size(), 1u);
  EXPECT_EQ(headless::HeadlessFind().Gone[0], address);
  headless::HeadlessFind().Reset();
}

}  // namespace
}  // namespace ostrel::testing
