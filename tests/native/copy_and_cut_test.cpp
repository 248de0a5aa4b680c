// Copy and cut of the extended editor over the in-process clipboard: when they
// act, what they put on the clipboard, the undo step of a cut, and the clipboard
// an editor releases when it goes.
#include <gtest/gtest.h>

#include "exchange_fixture.h"

namespace ostrel::testing {
namespace {

using CopyAndCut = ExchangeTest;

TEST_F(CopyAndCut, ActOnlyOnASelectionAndCutOnlyWhereTheSizeMayChange) {
  struct Case {
    const char* name;
    int dataSize;
    bool select, readOnly, noSizeChange;
    bool canCopy, canCut;
  } cases[] = {
      {"no data", 0, false, false, false, false, false},
      {"no selection", 8, false, false, false, false, false},
      {"selection", 8, true, false, false, true, true},
      {"read-only view", 8, true, true, false, true, false},
      {"no size change", 8, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exchange().EmptyClipboard();
    SetData(*editor, Sequence(c.dataSize));
    if (c.select) Select(2, 4);
    editor->SetReadOnlyView(c.readOnly);
    editor->SetNoSizeChange(c.noSizeChange);
    EXPECT_EQ(editor->CanCopy(), c.canCopy);
    EXPECT_EQ(editor->CanCut(), c.canCut);

    EXPECT_EQ(editor->CutToClipboard(), c.canCut);
    EXPECT_EQ(DataOf(*editor), c.canCut ? Bytes({0, 1, 5, 6, 7}) : Sequence(c.dataSize));
    if (!c.canCut) {
      EXPECT_EQ(ClipboardEditorBytes(), Bytes());  // a refused cut copies nothing either
      EXPECT_EQ(editor->CopyToClipboard(), c.canCopy);
      EXPECT_EQ(ClipboardEditorBytes(), c.canCopy ? Bytes({2, 3, 4}) : Bytes());
    }
    EXPECT_EQ(editor->CursorStackDepth(), 0u);
    editor->SetReadOnlyView(false);
    editor->SetNoSizeChange(false);
  }
}

TEST_F(CopyAndCut, CopyTakesASnapshotOfTheSelectionWithTheEditorsSettings) {
  SetData(*editor, {0x41, 0x00, 0x42, 0x43});
  Select(2, 0);  // anchored at the end: the bytes start at the lower end all the same
  editor->SetClipboardAsHexText(true);
  editor->SetSwapNibbles(true);
  ASSERT_TRUE(editor->CopyToClipboard());
  editor->SetData(0, 0xFF);  // later edits leave the copy alone

  EXPECT_EQ(ClipboardEditorBytes(), Bytes({0x41, 0x00, 0x42}));
  auto snapshot = std::static_pointer_cast<THexDataSnapshot>(editor->ClipboardData());
  EXPECT_EQ(snapshot->DumpName(), "Dump of test.bin");
  EXPECT_TRUE(snapshot->AsHex());
  EXPECT_TRUE(snapshot->SwapNibbles());
  std::unique_ptr<TDataOffer> offer = exchange().ClipboardOffer();
  TMemoryStream text;
  offer->FetchBytes(cfText, text);
  EXPECT_EQ(BytesOf(text), TextBytes("140024"));
  EXPECT_TRUE(editor->IsClipboardOwner());
}

TEST_F(CopyAndCut, ACutIsOneUndoStepThatUndoRestores) {
  SetData(*editor, Sequence(6));
  Select(1, 3);
  ASSERT_TRUE(editor->CutToClipboard());
  EXPECT_EQ(DataOf(*editor), Bytes({0, 4, 5}));
  EXPECT_EQ(editor->UndoDescription(), "Cut to Clipboard");
  EXPECT_EQ(ClipboardEditorBytes(), Bytes({1, 2, 3}));
  editor->Undo();
  EXPECT_EQ(DataOf(*editor), Sequence(6));
  EXPECT_FALSE(editor->CanUndo());
}

TEST_F(CopyAndCut, AnEditorLeavingTheClipboardFlushesOrEmptiesItOnlyWhileItOwnsIt) {
  for (bool flush : {false, true}) {
    SCOPED_TRACE(flush);
    auto source = std::make_unique<THexEditorEx>();
    SetData(*source, {7, 0, 9});
    source->SelectAll();
    source->SetFlushClipboardAtShutDown(flush);
    ASSERT_TRUE(source->CopyToClipboard());
    EXPECT_EQ(exchange().Users(), 1);
    source.reset();
    EXPECT_EQ(exchange().Users(), 0);
    EXPECT_EQ(ClipboardEditorBytes(), flush ? Bytes({7, 0, 9}) : Bytes());
  }
  // Another copy took the clipboard: the first editor leaves it alone.
  auto first = std::make_unique<THexEditorEx>();
  SetData(*first, {1});
  first->SelectAll();
  first->CopyToClipboard();
  SetData(*editor, {2});
  editor->SelectAll();
  editor->CopyToClipboard();
  EXPECT_FALSE(first->IsClipboardOwner());
  first.reset();
  EXPECT_EQ(ClipboardEditorBytes(), Bytes({2}));
}

}  // namespace
}  // namespace ostrel::testing
