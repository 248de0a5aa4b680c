// Paste and drop of the extended editor, natively: which format is taken from a
// foreign data object, the format dialog's answers, hex text, file lists, the
// undo steps, and the drop effects. The Windows side (real OLE, the real dialog)
// is tested under Wine.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange_fixture.h"
#include "tests/shared/temp_folders.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

using PasteAndDrop = ExchangeTest;

// Text as a program offers it that also gives the system's synthesized forms.
FakeOffer TextOffer(const std::string& text) {
  FakeOffer offer;
  offer.formats = {{cfUnicodeText, {'w', 0}},
                   {cfLocale, {0x09, 0x04, 0, 0}},
                   {cfText, TextBytes(text)},
                   {cfOemText, TextBytes("oem")}};
  return offer;
}

// A dialog that records what it was shown and answers with `answer`.
struct DialogScript {
  TClipFormats shown;
  TClipFormat preselected = 0;
  bool hexTextShown = false;
  int calls = 0;
  bool ok = true;
  TClipFormat answer = cfText;
  bool hexTextAnswer = false;

  void Install() {
    headless::HeadlessExchange().Chooser = [this](const TClipFormats& candidates,
                                                  TClipFormat pre, bool& hexText,
                                                  TClipFormat& chosen) {
      ++calls;
      shown = candidates;
      preselected = pre;
      hexTextShown = hexText;
      if (!ok) return false;
      hexText = hexTextAnswer;
      chosen = answer;
      return true;
    };
  }
};

TEST_F(PasteAndDrop, PastingTheEditorsOwnCopyInsertsExactlyItsBytesWithoutADialog) {
  DialogScript dialog;
  dialog.Install();
  SetData(*editor, {0x00, 0x11, 0x00, 0x22});
  Select(0, 2);
  ASSERT_TRUE(editor->CopyToClipboard());
  editor->ResetSelection(false);
  editor->MoveCaret(2, 2);  // the first byte, no selection: the paste inserts there

  ASSERT_TRUE(editor->CanPaste());
  EXPECT_EQ(editor->PasteFormat(), ClipFormats().CF_EDITOR);
  ASSERT_TRUE(editor->PasteFromClipboard());
  EXPECT_EQ(DataOf(*editor), Bytes({0x00, 0x11, 0x00, 0x00, 0x11, 0x00, 0x22}));
  EXPECT_EQ(editor->UndoDescription(), "Paste from Clipboard");
  EXPECT_EQ(dialog.calls, 0);
  EXPECT_EQ(editor->CursorStackDepth(), 0u);

  Select(4, 6);  // over a selection the paste replaces it
  ASSERT_TRUE(editor->PasteFromClipboard());
  EXPECT_EQ(DataOf(*editor), Bytes({0x00, 0x11, 0x00, 0x00, 0x00, 0x11, 0x00}));
}

TEST_F(PasteAndDrop, NothingIsPastedIntoAFixedOrReadOnlyEditorOrFromAnEmptyClipboard) {
  SetData(*editor, Sequence(4));
  EXPECT_FALSE(editor->CanPaste());  // empty clipboard
  EXPECT_FALSE(editor->PasteFromClipboard());
  OfferOnClipboard(TextOffer("abc"));
  EXPECT_TRUE(editor->CanPaste());
  EXPECT_EQ(editor->PasteFormat(), cfText);  // first in the order of preference
  editor->SetReadOnlyView(true);
  EXPECT_FALSE(editor->CanPaste());
  EXPECT_FALSE(editor->PasteFromClipboard());
  editor->SetReadOnlyView(false);
  editor->SetNoSizeChange(true);
  EXPECT_FALSE(editor->CanPaste());
  editor->SetNoSizeChange(false);
  // Without the other formats only the editor's own and file lists are taken.
  editor->SetSupportsOtherClipFormats(false);
  EXPECT_FALSE(editor->CanPaste());
  EXPECT_FALSE(editor->PasteFromClipboard());
  EXPECT_EQ(DataOf(*editor), Sequence(4));
  EXPECT_FALSE(editor->CanUndo());
}

TEST_F(PasteAndDrop, SeveralAcceptedFormatsAskTheUserInTheOrderOfPreference) {
  DialogScript dialog;
  dialog.Install();
  dialog.answer = cfUnicodeText;
  dialog.hexTextAnswer = true;  // the box does not count for Unicode text
  SetData(*editor, {});
  OfferOnClipboard(TextOffer("abc"));
  ASSERT_TRUE(editor->PasteFromClipboard());
  EXPECT_EQ(dialog.shown, (TClipFormats{cfText, cfUnicodeText, cfOemText, cfLocale}));
  EXPECT_EQ(dialog.preselected, 0);
  EXPECT_EQ(DataOf(*editor), Bytes({'w', 0}));  // two bytes per character
  EXPECT_FALSE(editor->ClipboardAsHexText());
  EXPECT_EQ(LastSelectedFormat(), cfUnicodeText);
  EXPECT_EQ(editor->PasteFormat(), cfUnicodeText);

  // The next paste preselects the last choice; Cancel leaves everything as it was.
  dialog.ok = false;
  EXPECT_FALSE(editor->PasteFromClipboard());
  EXPECT_EQ(dialog.preselected, cfUnicodeText);
  EXPECT_EQ(DataOf(*editor), Bytes({'w', 0}));
  EXPECT_EQ(LastSelectedFormat(), cfUnicodeText);
  EXPECT_EQ(editor->CursorStackDepth(), 0u);
}

TEST_F(PasteAndDrop, HexTextChosenForTextDecodesADumpAndStaysOn) {
  DialogScript dialog;
  dialog.Install();
  dialog.answer = cfText;
  dialog.hexTextAnswer = true;
  SetData(*editor, {});
  OfferOnClipboard(TextOffer("41 00\r\n4 2 zz"));
  ASSERT_TRUE(editor->PasteFromClipboard());
  EXPECT_FALSE(dialog.hexTextShown);
  EXPECT_EQ(DataOf(*editor), Bytes({0x41, 0x00, 0x42}));
  EXPECT_TRUE(editor->ClipboardAsHexText());

  editor->SetSwapNibbles(true);  // read with the editor's nibble order
  SetData(*editor, {});
  ASSERT_TRUE(editor->PasteFromClipboard());
  EXPECT_TRUE(dialog.hexTextShown);
  EXPECT_EQ(DataOf(*editor), Bytes({0x14, 0x00, 0x24}));

  // Text without a single digit pair is nothing to insert.
  OfferOnClipboard(TextOffer("no digits"));
  SetData(*editor, {});
  EXPECT_FALSE(editor->PasteFromClipboard());
  EXPECT_EQ(editor->DataSize(), 0);
}

TEST_F(PasteAndDrop, OneAcceptedFormatIsTakenWithoutAskingAndAFailedFetchInsertsNothing) {
  DialogScript dialog;
  dialog.Install();
  FakeOffer dib;
  dib.formats = {{cfDib, {1, 2}}, {0xC3FF, {9}}};  // a format nobody accepts besides
  SetData(*editor, {});
  TDropEffect effect = deCopy;
  editor->CheckOfferedFormat(dib, csPaste);
  ASSERT_TRUE(editor->InsertFromDataObject(dib, csPaste, effect));
  EXPECT_EQ(dialog.calls, 0);
  EXPECT_EQ(DataOf(*editor), Bytes({1, 2}));
  EXPECT_EQ(effect, deCopy);

  FakeOffer broken;
  broken.formats = {{cfDib, {}}};  // listed, but gives nothing
  SetData(*editor, {5});
  editor->CheckOfferedFormat(broken, csPaste);
  EXPECT_FALSE(editor->InsertFromDataObject(broken, csPaste, effect));
  EXPECT_EQ(effect, deNone);
  EXPECT_EQ(DataOf(*editor), Bytes({5}));
  EXPECT_FALSE(editor->CanUndo());
}

TEST_F(PasteAndDrop, AFileListGivesTheFirstFilesContentsOrEveryNameForALink) {
  const std::string dir = testing_files::MakeTempDir("paste_files");
  const std::string a = testing_files::JoinPath(dir, "a.bin");
  const std::string b = testing_files::JoinPath(dir, "b.bin");
  std::ofstream(a, std::ios::binary).write("A\0a", 3);
  std::ofstream(b, std::ios::binary).write("B", 1);
  FakeOffer files;
  files.files = {a, b};
  OfferOnClipboard(files);
  SetData(*editor, {});
  ASSERT_TRUE(editor->CanPaste());
  EXPECT_EQ(editor->PasteFormat(), cfHDrop);
  ASSERT_TRUE(editor->PasteFromClipboard());
  EXPECT_EQ(DataOf(*editor), Bytes({'A', 0, 'a'}));

  SetData(*editor, {});
  TDropEffect link = deLink;
  editor->CheckOfferedFormat(files, csPaste);
  ASSERT_TRUE(editor->InsertFromDataObject(files, csPaste, link));
  Bytes names = TextBytes(a);
  names.push_back(0);
  for (char c : b) names.push_back(static_cast<uint8_t>(c));
  names.push_back(0);
  EXPECT_EQ(DataOf(*editor), names);
  testing_files::RemoveTempDir(dir);
}

TEST_F(PasteAndDrop, AFileThatCannotBeOpenedRaisesTheFileOpenErrorAndChangesNothing) {
  const std::string dir = testing_files::MakeTempDir("paste_missing");
  FakeOffer files;
  files.files = {testing_files::JoinPath(dir, "missing.bin")};
  OfferOnClipboard(files);
  SetData(*editor, {1, 2});
  try {
    editor->PasteFromClipboard();
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + files.files[0] + "\". ", 0), 0u)
        << e.what();
  }
  EXPECT_EQ(DataOf(*editor), Bytes({1, 2}));
  EXPECT_FALSE(editor->CanUndo());
  EXPECT_EQ(editor->CursorStackDepth(), 0u);
  testing_files::RemoveTempDir(dir);
}

// Memory runs low after the data was loaded: no block may grow beyond 850
// bytes. A paste of 500 bytes over 600 of 1000 makes the data smaller; it must
// not give the old block up halfway and then fail to get it back.
TEST_F(PasteAndDrop, APasteThatShrinksTheDataNeedsNoNewMemoryHalfway) {
  FakeOffer dib;
  dib.formats = {{cfDib, Bytes(500, 0xEE)}};
  OfferOnClipboard(dib);
  SetData(*editor, Bytes(1000, 0x11));
  editor->ChangeByte(0x11, 0x22, "", editor->RowOfPosition(999), 999);
  Select(0, 599);
  Bytes expected(500, 0xEE);
  expected.insert(expected.end(), 399, 0x11);
  expected.push_back(0x22);

  TMemoryStream::LimitBlocksForTesting(850);
  bool pasted = false;
  try {
    pasted = editor->PasteFromClipboard();
  } catch (const EStreamError& e) {
    ADD_FAILURE() << e.what();
  }
  TMemoryStream::LimitBlocksForTesting(0);
  EXPECT_TRUE(pasted);
  EXPECT_EQ(DataOf(*editor), expected);
  editor->Undo();
  EXPECT_EQ(editor->DataSize(), 1000);
  EXPECT_EQ(editor->UndoDescription(), "Change Byte");
}

TEST_F(PasteAndDrop, TheDropEffectFollowsTheKeysAndWhoseDragItIs) {
  FakeOffer text = TextOffer("t");
  FakeOffer files;
  files.files = {"x"};
  struct Case {
    const char* name;
    FakeOffer* offer;
    uint32_t keys;
    TDropEffect effect;
  } cases[] = {
      {"text", &text, ksLeftButton, deCopy},
      {"text with Ctrl", &text, ksLeftButton | ksControl, deCopy},
      {"text with Shift", &text, ksLeftButton | ksShift, deMove},
      {"files", &files, ksLeftButton, deCopy},
      {"files with Shift", &files, ksLeftButton | ksShift, deLink},
  };
  for (const Case& c : cases) {
    editor->CheckOfferedFormat(*c.offer, csDrop);
    EXPECT_EQ(editor->DropEffectFor(c.keys), c.effect) << c.name;
  }
}

// The format dialog runs a message loop, in which the editor's owner may remove
// the editor (a host's script): a removed editor is hidden until it is freed,
// and nothing goes into it, so that a source that moves its data keeps it.
TEST_F(PasteAndDrop, NothingGoesIntoAnEditorHiddenWhileTheFormatDialogAsked) {
  DialogScript dialog;
  dialog.Install();
  auto ask = headless::HeadlessExchange().Chooser;
  headless::HeadlessExchange().Chooser = [&](const TClipFormats& candidates, TClipFormat pre,
                                             bool& hexText, TClipFormat& chosen) {
    editor->SetVisible(false);
    return ask(candidates, pre, hexText, chosen);
  };
  FakeOffer text = TextOffer("abc");
  for (TClipSlot slot : {csPaste, csDrop}) {
    SCOPED_TRACE(slot == csPaste ? "paste" : "drop");
    editor->SetVisible(true);
    SetData(*editor, Sequence(4));
    editor->CheckOfferedFormat(text, slot);
    TDropEffect effect = deMove;
    EXPECT_FALSE(editor->InsertFromDataObject(text, slot, effect));
    EXPECT_EQ(effect, deNone);
    EXPECT_EQ(DataOf(*editor), Sequence(4));
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_EQ(editor->CursorStackDepth(), 0u);
  }
  EXPECT_EQ(dialog.calls, 2);
}

}  // namespace
}  // namespace ostrel::testing
