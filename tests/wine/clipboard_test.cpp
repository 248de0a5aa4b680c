// The outgoing half of the data exchange under Wine, with real OLE and the real
// clipboard: what a copy puts there as another program reads it, the data
// object's and the enumerator's answers, the drop source, releasing the
// clipboard when the editor goes, OLE errors, and OLE's set-up on the thread.
#include <cstring>
#include <thread>

#include "hexeditor_ex/win32/hex_data_object.h"
#include "hexeditor_ex/win32/hex_drop_source.h"
#include "hexeditor_ex/win32/hex_enum_format_etc.h"
#include "hexeditor_ex/win32/ole_session.h"
#include "ole_test_support.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

// Letter, zero, letter: as plain text a copy stops at the zero, so the three formats that carry
// bytes differ in length and a lost or extra byte shows.
const Bytes kAZeroB = {0x41, 0x00, 0x42};

// The four formats as another program reads them: through OLE's clipboard object
// and through the plain clipboard, each as many bytes as the block holds.
struct ClipboardRead {
  // One pair per requested format, in the order requested; an empty side means that path found no
  // data for the format.
  std::vector<std::pair<Bytes, Bytes>> formats;  // (through OLE, plain) per format
  HRESULT ole = E_FAIL;
};

ClipboardRead ReadFromAnotherProgram(const std::vector<CLIPFORMAT>& formats) {
  ClipboardRead read;
  OnAnotherThread([&] {
    IDataObject* object = nullptr;
    // If this fails, object stays null and every OLE read below is skipped, leaving only the plain
    // reads to fill the pairs.
    read.ole = OleGetClipboard(&object);
    for (CLIPFORMAT format : formats) {
      Bytes viaOle, plain;
      FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
      STGMEDIUM medium{};
      if (object && object->GetData(&request, &medium) == S_OK) {
        viaOle = GlobalBytes(medium.hGlobal, GlobalSize(medium.hGlobal));
        // The data object hands over a block the reader owns, so it is freed here once its bytes
        // are copied.
        ReleaseStgMedium(&medium);
      }
      if (OpenClipboard(nullptr)) {
        // The handle belongs to the clipboard and is only valid while it is open, so the bytes are
        // copied before CloseClipboard and the handle is never freed.
        if (HANDLE block = GetClipboardData(format)) plain = GlobalBytes(block, GlobalSize(block));
        CloseClipboard();
      }
      read.formats.emplace_back(viaOle, plain);
    }
    if (object) object->Release();
  });
  return read;
}

// Builds the editor's own format: a twelve-byte header, then the bytes. The length sits in the
// header's ninth byte with three zeros after it, so the helper only fits data under 256 bytes;
// kAZeroB gives 15 bytes with that byte set to 3.
Bytes EditorBlock(const Bytes& bytes) {
  Bytes block = {0x4D, 0x50, 0x54, 0x48, 0x01, 0x00, 0x01, 0x00,
                 static_cast<uint8_t>(bytes.size()), 0, 0, 0};
  for (uint8_t byte : bytes) block.push_back(byte);
  return block;
}

// The size counts any terminator, so Text("A", 2) is 'A' followed by a zero.
Bytes Text(const char* text, size_t size) { return Bytes(text, text + size); }

using Clipboard = EditorWindowTest;

TEST_F(Clipboard, AnotherProgramReadsTheFourFormatsOfACopyByteForByte) {
  const THexClipFormats& own = ClipFormats();
  struct Case {
    bool asHex, swap;
    // The expected CF_TEXT: plain text ends at the zero byte, giving "A" and a terminator, 2
    // bytes; hex gives "410042" and a terminator, 7; swapping nibbles turns 41 into 14 and 42 into
    // 24, while 00 stays.
    Bytes text;
  } cases[] = {{false, false, Text("A", 2)},
               {true, false, Text("410042", 7)},
               {true, true, Text("140024", 7)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.asHex) + std::to_string(c.swap));
    THexEditorEx& editor = NewEditor(kAZeroB);
    editor.SelectAll();
    editor.SetClipboardAsHexText(c.asHex);
    editor.SetSwapNibbles(c.swap);
    ASSERT_TRUE(editor.CopyToClipboard());
    EXPECT_TRUE(editor.IsClipboardOwner());
    // A successful copy leaves no cursor pushed behind.
    EXPECT_EQ(editor.CursorStackDepth(), 0u);

    FILETIME before;
    // Taken before the read so the descriptor's write time can be compared with a moment close to
    // the copy.
    GetSystemTimeAsFileTime(&before);
    ClipboardRead read = ReadFromAnotherProgram(
        {own.CF_EDITOR, CF_TEXT, own.CF_FILECONTENTS, own.CF_FILEGROUPDESCRIPTOR});
    ASSERT_EQ(read.ole, S_OK);
    // Three entries for the first three formats; the file contents are the raw bytes, zero
    // included, while the descriptor is checked on its own below.
    const Bytes expected[] = {EditorBlock(kAZeroB), c.text, kAZeroB};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(read.formats[i].first, expected[i]) << "through OLE, format " << i;
      EXPECT_EQ(read.formats[i].second, expected[i]) << "plain, format " << i;
    }
    for (const Bytes& group : {read.formats[3].first, read.formats[3].second}) {
      // A count of 4 bytes plus one 332-byte FILEDESCRIPTORA; the offsets read below are that
      // structure's flags, last write time, low size and file name.
      ASSERT_EQ(group.size(), 336u);
      uint32_t count, flags, sizeLow;
      uint64_t written;
      memcpy(&count, &group[0], 4);
      memcpy(&flags, &group[4], 4);
      memcpy(&written, &group[60], 8);
      memcpy(&sizeLow, &group[72], 4);
      EXPECT_EQ(count, 1u);
      EXPECT_EQ(flags, 0x60u);
      EXPECT_EQ(sizeLow, 3u);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(&group[76])), "Dump of data.bin");
      // FILETIME counts 100-nanosecond ticks, so 600000000 ticks are 60 seconds; the difference is
      // taken in whichever direction keeps it from wrapping below zero.
      const uint64_t now = uint64_t{before.dwHighDateTime} << 32 | before.dwLowDateTime;
      EXPECT_LT(written > now ? written - now : now - written, 600000000ull);  // within a minute
    }
    Free(editor);
  }
}

TEST_F(Clipboard, AnEditorGoingAwayEmptiesItsClipboardUnlessItFlushesIt) {
  const THexClipFormats& own = ClipFormats();
  const std::vector<CLIPFORMAT> four = {own.CF_EDITOR, CF_TEXT, own.CF_FILECONTENTS,
                                        own.CF_FILEGROUPDESCRIPTOR};
  // Without flushing, freeing the editor must leave every format empty; with flushing, the plain
  // clipboard still serves all four.
  for (bool flush : {false, true}) {
    SCOPED_TRACE(flush);
    THexEditorEx& editor = NewEditor(kAZeroB);
    editor.SelectAll();
    editor.SetFlushClipboardAtShutDown(flush);
    ASSERT_TRUE(editor.CopyToClipboard());
    Free(editor);
    ClipboardRead read = ReadFromAnotherProgram(four);
    EXPECT_EQ(read.formats[0].second, flush ? EditorBlock(kAZeroB) : Bytes());
    EXPECT_EQ(read.formats[1].second, flush ? Text("A", 2) : Bytes());
    EXPECT_EQ(read.formats[2].second, flush ? kAZeroB : Bytes());
    EXPECT_EQ(read.formats[3].second.size(), flush ? 336u : 0u);
  }
  // A copy that another program replaced is left alone.
  THexEditorEx& editor = NewEditor(kAZeroB);
  editor.SelectAll();
  editor.CopyToClipboard();
  // The test thread now acts as another program: emptying the clipboard and putting text there
  // takes ownership from the editor.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // "other" with its terminator, 6 bytes; the clipboard takes the block over.
  SetClipboardData(CF_TEXT, GlobalBlock("other", 6));
  CloseClipboard();
  EXPECT_FALSE(editor.IsClipboardOwner());
  Free(editor);
  // Freeing an editor that lost the clipboard must not empty it, so the other program's text is
  // still there.
  EXPECT_EQ(ReadFromAnotherProgram({CF_TEXT}).formats[0].second, Text("other", 6));
}

// Who holds the editor's data object: the editor itself and, while it is the
// clipboard's, the clipboard; a program that read it keeps nothing.
TEST_F(Clipboard, TheDataObjectIsHeldByTheEditorAndTheClipboardOnly) {
  THexEditorEx& editor = NewEditor(kAZeroB);
  editor.SelectAll();
  ASSERT_TRUE(editor.CopyToClipboard());
  // A raw pointer with no reference of its own, so the counts read below show only what others
  // hold.
  auto* object = static_cast<IDataObject*>(editor.ClipboardData().get());
  ReadFromAnotherProgram({ClipFormats().CF_EDITOR, CF_TEXT});
  object->AddRef();
  // AddRef followed by Release returns the current count without changing it; at least the editor
  // and the clipboard hold it, and the reader's reference is gone.
  EXPECT_GE(object->Release(), 2u);
  ASSERT_TRUE(OpenClipboard(nullptr));  // another program takes the clipboard
  EmptyClipboard();
  CloseClipboard();
  // Lets pending messages be handled before the count is read again.
  Pump();
  object->AddRef();
  // After the clipboard lets go, the editor's reference is the only one left.
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_FALSE(editor.IsClipboardOwner());
}

TEST_F(Clipboard, TheDataObjectAnswersEachRequestWithItsResultCode) {
  const THexClipFormats& own = ClipFormats();
  // A new object starts with one reference, given back by the Release at the end of the test.
  auto* object = new win32::THexDataObject(
      std::make_unique<THexDataSnapshot>(kAZeroB.data(), 3, "x.dat", false, false));
  struct Case {
    const char* name;
    FORMATETC format;
    HRESULT result;
  } cases[] = {
      {"text in a stream only", {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}, DV_E_TYMED},
      {"a bitmap", {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
      {"an icon", {CF_TEXT, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL}, DV_E_DVASPECT},
      {"text, index 3", {CF_TEXT, nullptr, DVASPECT_CONTENT, 3, TYMED_HGLOBAL}, DV_E_LINDEX},
      {"text, index 0", {CF_TEXT, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL}, S_OK},
      {"text, several media", {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM}, S_OK},
      {"contents, index 0", {own.CF_FILECONTENTS, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL}, S_OK},
      {"contents, index 7", {own.CF_FILECONTENTS, nullptr, DVASPECT_CONTENT, 7, TYMED_HGLOBAL}, S_OK},
      {"own format", {own.CF_EDITOR, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, S_OK},
      {"descriptor", {own.CF_FILEGROUPDESCRIPTOR, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, S_OK},
      {"performed effect", {own.CF_PERFORMEDDROPEFFECT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // QueryGetData and GetData must agree case by case.
    EXPECT_EQ(object->QueryGetData(&c.format), c.result);
    STGMEDIUM medium{};
    // A non-null handle placed beforehand shows that a success writes its own handle into the
    // medium.
    medium.hGlobal = reinterpret_cast<HGLOBAL>(1);
    EXPECT_EQ(object->GetData(&c.format, &medium), c.result);
    if (c.result == S_OK) {
      EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
      // With no release object, ReleaseStgMedium frees the block with GlobalFree, so the block is
      // the caller's alone.
      EXPECT_EQ(medium.pUnkForRelease, nullptr);
      EXPECT_NE(GlobalFlags(medium.hGlobal) & GMEM_DDESHARE, 0u);
      ReleaseStgMedium(&medium);
    }
  }
  FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  // Filling a caller's medium is not offered, even for a format GetData serves.
  EXPECT_EQ(object->GetDataHere(&text, &medium), DV_E_FORMATETC);
  DVTARGETDEVICE device{};
  FORMATETC withDevice = text, canonical{};
  withDevice.ptd = &device;
  // The device is dropped, so the canonical form keeps the format with a null ptd.
  EXPECT_EQ(object->GetCanonicalFormatEtc(&withDevice, &canonical), DATA_S_SAMEFORMATETC);
  EXPECT_EQ(canonical.ptd, nullptr);
  EXPECT_EQ(canonical.cfFormat, CF_TEXT);

  // Preset to a non-null value so the test sees the refusal write null into it.
  IEnumFORMATETC* list = reinterpret_cast<IEnumFORMATETC*>(1);
  EXPECT_EQ(object->EnumFormatEtc(DATADIR_SET, &list), E_NOTIMPL);
  EXPECT_EQ(list, nullptr);
  ASSERT_EQ(object->EnumFormatEtc(DATADIR_GET, &list), S_OK);
  list->Release();
  DWORD connection = 0;
  EXPECT_EQ(object->DAdvise(&text, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(object->DUnadvise(0), OLE_E_ADVISENOTSUPPORTED);
  IEnumSTATDATA* advises = reinterpret_cast<IEnumSTATDATA*>(1);
  EXPECT_EQ(object->EnumDAdvise(&advises), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(advises, nullptr);
  object->Release();
}

TEST_F(Clipboard, SetDataTakesThePerformedEffectAndReleasesOnlyWhatItTook) {
  const THexClipFormats& own = ClipFormats();
  auto* object = new win32::THexDataObject(
      std::make_unique<THexDataSnapshot>(kAZeroB.data(), 3, "", false, false));
  // Four bytes, one DWORD, as a drop target passes the performed effect.
  const DWORD move = DROPEFFECT_MOVE;
  for (CLIPFORMAT format : {own.CF_PERFORMEDDROPEFFECT, own.CF_LOGICALPERFORMEDDROPEFFECT}) {
    FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = GlobalBlock(&move, 4);
    // Without release the object only reads the value, so the block must still be intact
    // afterwards.
    EXPECT_EQ(object->SetData(&request, &medium, FALSE), S_OK);
    EXPECT_TRUE(object->PerformedEffectKnown());
    EXPECT_EQ(object->PerformedEffect(), move);
    EXPECT_EQ(GlobalSize(medium.hGlobal), 4u);  // still the caller's
    GlobalFree(medium.hGlobal);
  }
  // Passed on with release: taken and freed.
  FORMATETC performed{own.CF_PERFORMEDDROPEFFECT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  const DWORD copy = DROPEFFECT_COPY;
  STGMEDIUM taken{};
  taken.tymed = TYMED_HGLOBAL;
  taken.hGlobal = GlobalBlock(&copy, 4);
  EXPECT_EQ(object->SetData(&performed, &taken, TRUE), S_OK);
  EXPECT_EQ(object->PerformedEffect(), copy);
  // A freed handle reports size 0, which shows the object freed the block it took.
  EXPECT_EQ(GlobalSize(taken.hGlobal), 0u);
  // Refused: the caller keeps its block, as the shell frees it itself then.
  FORMATETC other{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM kept{};
  kept.tymed = TYMED_HGLOBAL;
  kept.hGlobal = GlobalBlock("x", 2);
  EXPECT_EQ(object->SetData(&other, &kept, TRUE), E_NOTIMPL);
  EXPECT_EQ(GlobalSize(kept.hGlobal), 2u);
  GlobalFree(kept.hGlobal);
  STGMEDIUM tooShort{};
  tooShort.tymed = TYMED_HGLOBAL;
  tooShort.hGlobal = GlobalBlock("x", 2);
  // Two bytes cannot hold a DWORD: refused, the earlier copy effect stays, and the block is left
  // for the caller.
  EXPECT_EQ(object->SetData(&performed, &tooShort, TRUE), E_INVALIDARG);
  EXPECT_EQ(object->PerformedEffect(), copy);
  GlobalFree(tooShort.hGlobal);
  object->Release();
}

TEST_F(Clipboard, TheEnumeratorListsTheFourFormatsByTheStandardContract) {
  const THexClipFormats& own = ClipFormats();
  // The enumerator's order, which differs from the order the other tests read in.
  const CLIPFORMAT order[] = {own.CF_EDITOR, CF_TEXT, own.CF_FILEGROUPDESCRIPTOR,
                              own.CF_FILECONTENTS};
  auto* list = new win32::THexEnumFormatETC;
  FORMATETC got[5] = {};
  // Preset so the test sees Next write the count itself.
  ULONG fetched = 9;
  // Asking for five of four entries yields the four with S_FALSE.
  EXPECT_EQ(list->Next(5, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(got[i].cfFormat, order[i]);
    EXPECT_EQ(got[i].ptd, nullptr);
    EXPECT_EQ(got[i].dwAspect, static_cast<DWORD>(DVASPECT_CONTENT));
    EXPECT_EQ(got[i].lindex, -1);
    EXPECT_EQ(got[i].tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  }
  EXPECT_EQ(list->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);

  EXPECT_EQ(list->Reset(), S_OK);
  EXPECT_EQ(list->Skip(5), S_FALSE);  // too far: stays at the start
  // The fetched count may be null when a single entry is asked for.
  EXPECT_EQ(list->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0].cfFormat, order[0]);
  IEnumFORMATETC* clone = nullptr;
  ASSERT_EQ(list->Clone(&clone), S_OK);  // at the first entry, wherever this one is
  EXPECT_EQ(clone->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0].cfFormat, order[0]);
  clone->Release();
  // The list stands at its second entry after the earlier Next, so two more give entries 1 and 2,
  // and got[1] holds the descriptor.
  EXPECT_EQ(list->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(got[1].cfFormat, order[2]);

  EXPECT_EQ(list->Reset(), S_OK);
  EXPECT_EQ(list->Skip(4), S_OK);  // exactly to the end
  EXPECT_EQ(list->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  list->Release();
}

TEST_F(Clipboard, TheDropSourceDropsOnReleaseAndCancelsOnEscape) {
  auto* source = new win32::THexDropSource;
  // Escape cancels even while the left button is still held.
  EXPECT_EQ(source->QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
  EXPECT_EQ(source->QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
  // Any state without the left button drops, even with the right button and Control held.
  EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_RBUTTON | MK_CONTROL), DRAGDROP_S_DROP);
  EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_LBUTTON | MK_SHIFT), S_OK);
  const std::pair<DWORD, HRESULT> feedback[] = {
      {DROPEFFECT_NONE, DRAGDROP_S_USEDEFAULTCURSORS},
      {DROPEFFECT_COPY, DRAGDROP_S_USEDEFAULTCURSORS},
      {DROPEFFECT_MOVE, DRAGDROP_S_USEDEFAULTCURSORS},
      {DROPEFFECT_MOVE | DROPEFFECT_SCROLL, DRAGDROP_S_USEDEFAULTCURSORS},
      {DROPEFFECT_LINK, E_INVALIDARG},
      {DROPEFFECT_COPY | DROPEFFECT_MOVE, E_INVALIDARG},
  };
  // The effect is printed with a failure, so the failing row can be told apart.
  for (auto [effect, result] : feedback) EXPECT_EQ(source->GiveFeedback(effect), result) << effect;
  source->Release();
}

TEST_F(Clipboard, AFailingClipboardRaisesTheOleErrorAndRestoresTheCursor) {
  THexEditorEx& editor = NewEditor(kAZeroB);
  editor.SelectAll();
  const platform::CursorShape cursor = editor.Cursor();
  // Another program holds the clipboard open while the editor copies.
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The holder signals once it has the clipboard open, so the copy only starts after that; the
  // ten-second waits keep either thread from hanging if the other stops.
  std::thread holder([&] {
    OpenClipboard(nullptr);
    SetEvent(opened);
    WaitForSingleObject(release, 10000);
    CloseClipboard();
  });
  WaitForSingleObject(opened, 10000);
  try {
    editor.CopyToClipboard();
    // Reached only if the copy returned instead of throwing.
    ADD_FAILURE() << "no error";
  } catch (const EOleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), CLIPBRD_E_CANT_OPEN);
    EXPECT_EQ(std::string(e.what()), win32::OleErrorText(CLIPBRD_E_CANT_OPEN));
  }
  SetEvent(release);
  holder.join();
  CloseHandle(opened);
  CloseHandle(release);
  // Even after the error, the cursor stack is empty and the shape is the one from before the copy.
  EXPECT_EQ(editor.CursorStackDepth(), 0u);
  EXPECT_EQ(editor.Cursor(), cursor);
  EXPECT_FALSE(editor.IsClipboardOwner());

  // An unknown code falls back to "OLE error" and eight hex digits.
  EXPECT_EQ(win32::OleErrorText(static_cast<HRESULT>(0x8004ABCD)), "OLE error 8004ABCD");
  std::string unspecified = win32::OleErrorText(E_FAIL);
  EXPECT_FALSE(unspecified.empty());
  // A code the system knows gives its message text rather than the fallback, without a closing
  // period.
  EXPECT_NE(unspecified, "OLE error 80004005");
  EXPECT_NE(unspecified.back(), '.');
}

// Whether OLE is initialised on this thread (a fresh initialisation answers S_OK).
bool OleInitialisedHere() {
  // A fresh initialisation answers S_OK and an existing one S_FALSE; both must be paired with
  // OleUninitialize, so the probe undoes its own call and leaves the thread as it found it.
  HRESULT probe = OleInitialize(nullptr);
  if (SUCCEEDED(probe)) OleUninitialize();
  return probe == S_FALSE;
}

TEST_F(Clipboard, OleIsSetUpOnFirstUseAndUndoneOnlyAsFarAsTheModuleDidIt) {
  // The test relies on the thread starting without OLE.
  ASSERT_FALSE(OleInitialisedHere());
  {
    THexEditorEx& editor = NewEditor(kAZeroB);
    EXPECT_FALSE(OleInitialisedHere());  // an editor alone needs none
    editor.SelectAll();
    ASSERT_TRUE(editor.CopyToClipboard());
    // The copy is what set OLE up.
    EXPECT_TRUE(OleInitialisedHere());
    THexEditorEx& second = NewEditor(kAZeroB);
    // The second editor starts using OLE here, which is what keeps OLE alive after the first
    // editor goes.
    second.CanPaste();
    Free(editor);
    EXPECT_TRUE(OleInitialisedHere());  // the second editor still uses it
    Free(second);
    EXPECT_FALSE(OleInitialisedHere());
  }
  // The host's own initialisation stays.
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  {
    THexEditorEx& editor = NewEditor(kAZeroB);
    editor.SelectAll();
    ASSERT_TRUE(editor.CopyToClipboard());
    Free(editor);
  }
  EXPECT_TRUE(OleInitialisedHere());
  // The host's own call is undone by the host.
  OleUninitialize();
  EXPECT_FALSE(OleInitialisedHere());
}

TEST_F(Clipboard, AThreadInTheMultithreadedApartmentKeepsItAndCopyReportsTheOleError) {
  std::string error;
  bool stillMultithreaded = false;
  std::thread host([&] {
    // A multithreaded apartment is joined before any editor exists, so OLE cannot be set up on
    // this thread afterwards.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      // The editor is destroyed at the end of this scope, before the apartment is checked.
      THexEditorEx editor;
      editor.InsertBytes(kAZeroB.data(), 3, 0);
      editor.SelectAll();
      try {
        editor.CopyToClipboard();
      } catch (const EOleSysError& e) {
        // Set only if the copy threw; an empty error after the join means no error was raised.
        error = e.what();
      }
    }
    // The apartment is still the host's: joining it again says so.
    stillMultithreaded = CoInitializeEx(nullptr, COINIT_MULTITHREADED) == S_FALSE;
    // Two uninitialisations, one for each successful CoInitializeEx, the first answering S_OK and
    // the second S_FALSE.
    CoUninitialize();
    CoUninitialize();
  });
  host.join();
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(stillMultithreaded);
}

}  // namespace
}  // namespace ostrel::testing
