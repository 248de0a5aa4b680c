// The incoming half of the data exchange under Wine: what the test puts on the
// real clipboard, pasted in every accepted format, and the "Select Data Format"
// dialog driven as a person would drive it, with a screenshot of it.
#include <cstring>
#include <fstream>

#include "hexeditor_ex/win32/format_enum.h"
#include "hexeditor_ex/win32/format_sel_dialog.h"
#include "ole_test_support.h"
#include "tests/shared/temp_folders.h"
#include "tools/screenshot/screenshot.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

using win32::TFormatSelDialog;

// Empties the clipboard and puts plain blocks and handles on it, as a program
// that knows nothing of OLE does.
void PutOnClipboard(const std::vector<std::pair<UINT, HANDLE>>& items) {
  // OpenClipboard with no window ties the clipboard to the current task, and EmptyClipboard drops
  // whatever an earlier case or an OLE data object left, so each case starts with only the items
  // given here.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Once SetClipboardData succeeds the system owns each handle, so callers pass fresh blocks and
  // never free them.
  for (auto [format, handle] : items) SetClipboardData(format, handle);
  CloseClipboard();
}

HANDLE Block(const Bytes& bytes) { return GlobalBlock(bytes.data(), bytes.size()); }
// Keeps the terminating zero: "Hello" gives 6 bytes, while the text case expects the 5 letters
// back, so the paste stops at the zero.
Bytes Text(const char* text) { return Bytes(text, text + strlen(text) + 1); }

// Puts the names in a block through FileListBlock, for use as CF_HDROP data.
HANDLE FileList(const std::vector<std::string>& names) { return Block(FileListBlock(names)); }

// What the format dialog showed, and what the test did with it.
struct DialogRun {
  // Set only when Step found the dialog open; tests use it to check whether a paste asked at all.
  bool seen = false;
  std::vector<std::wstring> items;
  // The item selected when the dialog opened, or empty when nothing was selected, since ItemText
  // gives "" for a negative index.
  std::wstring selected;
  // Read before `tick_` is applied, so it shows the box as the dialog set it up.
  bool hexTextChecked = false;
  // Whether the box was enabled with each item selected in turn.
  std::vector<bool> hexTextEnabled;
  // Screen coordinates of the whole dialog; the test compares its size with a quarter of the
  // screen.
  RECT bounds{};
};

// How Step ends the dialog: a click on OK or Cancel, or a double click on the chosen list item.
enum class Close { Ok, Cancel, DoubleClick };

// Answers the format dialog once it is open: reads it, selects `item` (empty:
// keeps the selection), ticks or clears the box when `tick` is 0 or 1, and
// closes it. `capture` names a PNG for its picture.
class DialogAnswer {
 public:
  // The lambda handed to `watcher_` uses this object's fields; `watcher_` is declared last, so all
  // of them are initialised before it.
  DialogAnswer(std::wstring item, Close close, int tick = -1, std::string capture = "")
      : item_(std::move(item)), close_(close), tick_(tick), capture_(std::move(capture)),
        watcher_([this] { return Step(); }) {}
  // Meaningful only after the paste under test has returned, once Step had its chance to fill it
  // in.
  const DialogRun& Run() const { return run_; }

 private:
  // Returns false while no window with the format dialog's caption exists on this thread, and true
  // once it has read, answered and closed it.
  bool Step() {
    HWND dialog = FindThreadWindow(win32::kFormatSelCaption);
    if (!dialog) return false;
    run_.seen = true;
    GetWindowRect(dialog, &run_.bounds);
    HWND list = GetDlgItem(dialog, TFormatSelDialog::kListId);
    HWND box = GetDlgItem(dialog, TFormatSelDialog::kHexTextId);
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) run_.items.push_back(ItemText(list, i));
    // Read before the loop below moves the selection, so it records the dialog's own preselection.
    run_.selected = ItemText(list, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
    run_.hexTextChecked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // The picture is taken before the tour of items, so it shows the dialog as it opened.
    if (!capture_.empty()) Capture(dialog);
    // Visits every item so the box's enabled state is recorded per item; with Text, Unicode Text,
    // OEM Text and Text Locale the test expects true, false, true, false.
    for (int i = 0; i < count; ++i) {
      Select(dialog, list, i);
      run_.hexTextEnabled.push_back(IsWindowEnabled(box));
    }
    // A start index of -1 searches the whole list; an empty `item_` looks up the opening
    // selection, so the dialog keeps its preselected item. No match gives LB_ERR.
    int index = static_cast<int>(
        SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(item_.empty() ? run_.selected.c_str() : item_.c_str())));
    Select(dialog, list, index);
    // A `tick_` of -1 leaves the box as the dialog set it; 0 clears it and 1 checks it.
    if (tick_ >= 0) SendMessageW(box, BM_SETCHECK, tick_ ? BST_CHECKED : BST_UNCHECKED, 0);
    switch (close_) {
      // BM_CLICK acts as a mouse click, so the dialog's own button handling closes it.
      case Close::Ok: SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); break;
      case Close::Cancel: SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); break;
      // The double click lands 5 pixels right and 3 down from the item's corner, in the list's
      // client coordinates, then the button is released.
      case Close::DoubleClick: {
        RECT item{};
        SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        LPARAM at = MAKELPARAM(item.left + 5, item.top + 3);
        SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(list, WM_LBUTTONUP, 0, at);
        break;
      }
    }
    return true;
  }
  static std::wstring ItemText(HWND list, int index) {
    if (index < 0) return L"";
    // Items are expected to fit in 128 wide characters with the terminator.
    wchar_t text[128] = {};
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
  }
  // As a click does: the selection moves and the list tells the dialog.
  static void Select(HWND dialog, HWND list, int index) {
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the notification is sent by hand; otherwise the
    // dialog would not update the hex text box for the new item.
    SendMessageW(list, LB_SETCURSEL, index, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(TFormatSelDialog::kListId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
  }
  void Capture(HWND dialog) {
    // Paints what is pending so the picture is not taken half drawn.
    UpdateWindow(dialog);
    screenshot::Image image = screenshot::CaptureWindow(dialog);
    EXPECT_EQ(image.Stale, "");
    screenshot::WritePng("screenshots\\format_dialog_" + capture_ + ".png", image);
    // The selected item is drawn in the selection colour, the rest of the list
    // in the window colour.
    HWND list = GetDlgItem(dialog, TFormatSelDialog::kListId);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, SendMessageW(list, LB_GETCURSEL, 0, 0),
                 reinterpret_cast<LPARAM>(&item));
    // `at` sits in the middle of the selected item, 4 pixels inside its right edge; `below` is 4
    // pixels above the bottom of the list, where the test expects empty list background.
    POINT at{item.right - 4, (item.top + item.bottom) / 2}, below{item.right - 4, 0};
    RECT client{};
    GetClientRect(list, &client);
    below.y = client.bottom - 4;
    // List client points go to screen coordinates; subtracting the dialog's window corner below
    // turns them into positions in the captured picture.
    MapWindowPoints(list, nullptr, &at, 1);
    MapWindowPoints(list, nullptr, &below, 1);
    RECT window{};
    GetWindowRect(dialog, &window);
    EXPECT_EQ(image.At(at.x - window.left, at.y - window.top), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(image.At(below.x - window.left, below.y - window.top), GetSysColor(COLOR_WINDOW));
  }

  std::wstring item_;
  Close close_;
  int tick_;
  std::string capture_;
  DialogRun run_;
  // Declared last, so destroyed first: it goes before the fields Step reads.
  Watcher watcher_;
};

class Paste : public EditorWindowTest {
 protected:
  // The test puts its own data objects on the clipboard, as a host with OLE would.
  void SetUp() override {
    EditorWindowTest::SetUp();
    // Paired with OleUninitialize in TearDown, once per test.
    OleInitialize(nullptr);
    // No remembered choice, so the format dialog preselects its first item.
    SetLastSelectedFormat(0);
  }
  void TearDown() override {
    OleSetClipboard(nullptr);  // before a test's data object goes
    EditorWindowTest::TearDown();
    // Last, after the base class's teardown, in reverse of SetUp's order.
    OleUninitialize();
  }
};

TEST_F(Paste, ACopyFromAnotherEditorGoesInByteForByteWithoutADialog) {
  THexEditorEx& source = NewEditor({0x00, 0x41, 0x00, 0xFF});
  source.SelectAll();
  ASSERT_TRUE(source.CopyToClipboard());
  THexEditorEx& target = NewEditor({}, 430, 0);
  // Cancels any dialog that appears, and records that it appeared; the test expects none for the
  // editor's own format.
  DialogAnswer answer(L"", Close::Cancel);
  ASSERT_TRUE(target.CanPaste());
  EXPECT_EQ(target.PasteFormat(), ClipFormats().CF_EDITOR);
  ASSERT_TRUE(target.PasteFromClipboard());
  EXPECT_EQ(DataOf(target), Bytes({0x00, 0x41, 0x00, 0xFF}));
  EXPECT_FALSE(answer.Run().seen);
  EXPECT_EQ(target.UndoDescription(), "Paste from Clipboard");
}

// A test object with one palette of 100 entries, each (i, 2i, 3i, 0).
void OfferPalette(TestDataObject& object) {
  object.Offer(CF_PALETTE, TYMED_GDI, [] {
    struct {
      WORD version, count;
      PALETTEENTRY entries[100];
    } palette{0x300, 100, {}};
    for (int i = 0; i < 100; ++i) {
      palette.entries[i] = {BYTE(i), BYTE(2 * i), BYTE(3 * i), 0};
    }
    STGMEDIUM medium{};
    medium.tymed = TYMED_GDI;
    // TYMED_GDI carries any GDI object in the hBitmap member, so the palette handle goes there.
    medium.hBitmap = reinterpret_cast<HBITMAP>(CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette)));
    return medium;
  });
}

HMETAFILE NewMetafile() {
  // A memory metafile, as no file name is given, holding one rectangle.
  HDC dc = CreateMetaFileA(nullptr);
  Rectangle(dc, 1, 2, 30, 40);
  return CloseMetaFile(dc);
}

Bytes MetafileBits(HMETAFILE metafile) {
  // The first call with no buffer returns the size; the second fills a buffer of that size.
  Bytes bits(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
  return bits;
}

TEST_F(Paste, EachAcceptedFormatGoesInAsItsConversion) {
  const std::string dir = testing_files::MakeTempDir("paste_formats");
  const std::string first = testing_files::JoinPath(dir, "first.bin");
  // The count of 3 keeps the zero byte in the middle of the file's content.
  std::ofstream(first, std::ios::binary).write("\x01\x00\x02", 3);
  const std::string second = testing_files::JoinPath(dir, "second.bin");
  std::ofstream(second, std::ios::binary).write("2nd", 3);
  HMETAFILE metafile = NewMetafile();
  const Bytes metafileBits = MetafileBits(metafile);
  // Stored little-endian, 0x00112233 is the bytes 33 22 11 00, as the bitmap file below repeats
  // them.
  const uint32_t pixels[2] = {0x00112233, 0x00445566};

  // Palette version 0x300 and count 100 as little-endian words, then 4 bytes per entry: 4 + 400 =
  // 404 bytes.
  Bytes palette = {0x00, 0x03, 0x64, 0x00};
  for (int i = 0; i < 100; ++i) {
    for (uint8_t b : {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), uint8_t(0)}) palette.push_back(b);
  }
  // File size 62 = 14-byte file header + 40-byte info header + 8 pixel bytes; pixels start at 14 +
  // 40 = 54.
  Bytes bitmapFile = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,   // file header
                      40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 32, 0,  // 2 x 1, 32 bits
                      0, 0, 0, 0, 8, 0, 0, 0};
  // Pads the rest of the info header with zeros up to the pixel offset.
  bitmapFile.resize(54, 0);
  for (uint8_t b : {0x33, 0x22, 0x11, 0x00, 0x66, 0x55, 0x44, 0x00}) bitmapFile.push_back(b);

  struct Case {
    const char* name;
    std::function<void(TestDataObject&)> put;  // plain clipboard, or the test object
    std::wstring choose;                        // the dialog's item; empty: no dialog
    Bytes expected;
  } cases[] = {
      {"text", [](TestDataObject&) { PutOnClipboard({{CF_TEXT, Block(Text("Hello"))}}); },
       L"Text", {'H', 'e', 'l', 'l', 'o'}},
      {"Unicode text",
       [](TestDataObject&) {
         // With its terminator the block is 6 bytes; the expected data is 4, so the wide zero is
         // dropped.
         const wchar_t text[] = L"H\x0438";
         PutOnClipboard({{CF_UNICODETEXT, GlobalBlock(text, sizeof text)}});
       },
       L"Unicode Text", {'H', 0, 0x38, 0x04}},
      {"OEM text", [](TestDataObject&) { PutOnClipboard({{CF_OEMTEXT, Block({0x80, 'a', 0})}}); },
       L"OEM Text", {0x80, 'a'}},
      {"file list", [&](TestDataObject&) { PutOnClipboard({{CF_HDROP, FileList({first, second})}}); },
       L"", {0x01, 0x00, 0x02}},
      {"bitmap",
       [&](TestDataObject&) { PutOnClipboard({{CF_BITMAP, CreateBitmap(2, 1, 1, 32, pixels)}}); },
       L"Bitmap Picture", bitmapFile},
      {"device-independent bitmap",
       [](TestDataObject& o) { o.OfferBlock(CF_DIB, {40, 0, 0, 0, 7}); }, L"",
       {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 7}},
      {"palette", [](TestDataObject& o) { OfferPalette(o); }, L"", palette},
      {"metafile picture",
       [&](TestDataObject& o) {
         o.Offer(CF_METAFILEPICT, TYMED_MFPICT, [&] {
           // A copy of the metafile per medium, so the original outlives every case until
           // DeleteMetaFile at the end.
           METAFILEPICT picture{MM_ANISOTROPIC, 100, 100, CopyMetaFileA(metafile, nullptr)};
           STGMEDIUM medium{};
           medium.tymed = TYMED_MFPICT;
           // hMetaFilePict is a global block holding the METAFILEPICT; the expected paste is the
           // metafile's bits, not this header.
           medium.hMetaFilePict = GlobalBlock(&picture, sizeof picture);
           return medium;
         });
       },
       L"", metafileBits},
      {"locale", [](TestDataObject& o) { o.OfferBlock(CF_LOCALE, {0x09, 0x04, 0, 0}); }, L"",
       {0x09, 0x04}},
      {"rich text",
       [](TestDataObject& o) { o.OfferBlock(ClipFormats().CF_RTF, Text("{\\rtf1 x}")); }, L"",
       {'{', '\\', 'r', 't', 'f', '1', ' ', 'x', '}'}},
      {"wave", [](TestDataObject& o) { o.OfferBlock(CF_WAVE, {'R', 0, 'F'}); }, L"", {'R', 0, 'F'}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDataObject object;
    c.put(object);
    // Cases that used PutOnClipboard offered nothing to the object, so the plain clipboard stays;
    // otherwise the object replaces the clipboard's contents.
    if (object.Count() > 0) {
      ASSERT_EQ(OleSetClipboard(&object), S_OK);
    }
    THexEditorEx& editor = NewEditor({});
    // Set up before the paste, since the dialog opens while PasteFromClipboard runs; an empty
    // choice means no dialog is expected.
    DialogAnswer answer(c.choose, Close::Ok);
    ASSERT_TRUE(editor.PasteFromClipboard());
    EXPECT_EQ(answer.Run().seen, !c.choose.empty());
    EXPECT_EQ(DataOf(editor), c.expected);
    EXPECT_EQ(editor.CursorStackDepth(), 0u);
    OleSetClipboard(nullptr);
    // The count starts at 1 for the test itself, so 1 here means the paste released every
    // reference it took.
    EXPECT_EQ(object.References(), 1u);  // the paste kept no reference
    Free(editor);
  }

  // An enhanced metafile: its file image, as the system writes it.
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 0, 0, 20, 10);
  HENHMETAFILE enhanced = CloseEnhMetaFile(dc);
  // The same two-call pattern: size first, then the bits into a buffer of that size.
  Bytes image(GetEnhMetaFileBits(enhanced, 0, nullptr));
  GetEnhMetaFileBits(enhanced, static_cast<UINT>(image.size()), image.data());
  PutOnClipboard({{CF_ENHMETAFILE, enhanced}});
  THexEditorEx& editor = NewEditor({});
  DialogAnswer answer(L"Enhanced Metafile Picture", Close::Ok);
  ASSERT_TRUE(editor.PasteFromClipboard());
  EXPECT_EQ(DataOf(editor), image);
  // Checked before reading bytes 40 to 43, where an enhanced metafile's header holds its " EMF"
  // signature.
  ASSERT_GE(image.size(), 44u);
  EXPECT_EQ(memcmp(&image[40], " EMF", 4), 0);
  DeleteMetaFile(metafile);
  testing_files::RemoveTempDir(dir);
}

TEST_F(Paste, TheFormatDialogListsTheCandidatesAndRemembersTheChoice) {
  // "41 42" reads both as plain text and as hex digits, so the hex text choice can be told apart.
  PutOnClipboard({{CF_TEXT, Block(Text("41 42"))}});
  THexEditorEx& editor = NewEditor({});
  {
    DialogAnswer answer(L"Unicode Text", Close::Ok, -1, "first");
    ASSERT_TRUE(editor.PasteFromClipboard());
    const DialogRun& run = answer.Run();
    ASSERT_TRUE(run.seen);
    EXPECT_EQ(run.items,
              (std::vector<std::wstring>{L"Text", L"Unicode Text", L"OEM Text", L"Text Locale"}));
    EXPECT_EQ(run.selected, L"Text");  // nothing chosen before: the first item
    // The hex text box is enabled only for the two 8-bit text formats.
    EXPECT_EQ(run.hexTextEnabled, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(run.bounds.right - run.bounds.left, GetSystemMetrics(SM_CXSCREEN) / 4);
    EXPECT_EQ(run.bounds.bottom - run.bounds.top, GetSystemMetrics(SM_CYSCREEN) / 4);
    // Unicode Text widens each of the 5 characters with a zero byte, giving 10 bytes, terminator
    // dropped.
    EXPECT_EQ(DataOf(editor), Bytes({'4', 0, '1', 0, ' ', 0, '4', 0, '2', 0}));
  }
  {
    // Preselected: the last choice. Cancel changes nothing.
    DialogAnswer answer(L"Text", Close::Cancel, 1);
    // Cancel pastes nothing, and the box ticked before cancelling does not change the editor's
    // setting.
    EXPECT_FALSE(editor.PasteFromClipboard());
    EXPECT_EQ(answer.Run().selected, L"Unicode Text");
    EXPECT_EQ(editor.DataSize(), 10);
    EXPECT_FALSE(editor.ClipboardAsHexText());
    // Still the format chosen in the first paste.
    EXPECT_EQ(LastSelectedFormat(), CF_UNICODETEXT);
  }
  {
    // "Hex Text" for text decodes the digits and stays on.
    DialogAnswer answer(L"Text", Close::Ok, 1);
    // Selecting all makes the paste replace the 10 bytes.
    editor.SelectAll();
    ASSERT_TRUE(editor.PasteFromClipboard());
    // The box was read before the tick, when the editor's setting was still off.
    EXPECT_FALSE(answer.Run().hexTextChecked);
    // The digits "41 42" decode to the two bytes 0x41 and 0x42.
    EXPECT_EQ(DataOf(editor), Bytes({0x41, 0x42}));
    EXPECT_TRUE(editor.ClipboardAsHexText());
  }
  {
    // A double click takes the item; the box shows the editor's setting.
    DialogAnswer answer(L"OEM Text", Close::DoubleClick, -1, "second");
    editor.SelectAll();
    ASSERT_TRUE(editor.PasteFromClipboard());
    // The editor's hex text setting stayed on from the paste before, so OEM Text is decoded too.
    EXPECT_TRUE(answer.Run().hexTextChecked);
    EXPECT_EQ(answer.Run().selected, L"Text");
    EXPECT_EQ(DataOf(editor), Bytes({0x41, 0x42}));
    EXPECT_EQ(LastSelectedFormat(), CF_OEMTEXT);
  }
}

TEST_F(Paste, WithoutTheOtherFormatsTextIsRefused) {
  PutOnClipboard({{CF_TEXT, Block(Text("abc"))}});
  THexEditorEx& editor = NewEditor({1});
  // With the other formats off, text is not offered, so the editor has nothing to paste.
  editor.SetSupportsOtherClipFormats(false);
  DialogAnswer answer(L"", Close::Cancel);
  EXPECT_FALSE(editor.CanPaste());
  EXPECT_FALSE(editor.PasteFromClipboard());
  EXPECT_FALSE(answer.Run().seen);
  EXPECT_EQ(DataOf(editor), Bytes({1}));
}

TEST_F(Paste, APastedFileThatCannotBeOpenedRaisesTheFileOpenError) {
  const std::string dir = testing_files::MakeTempDir("paste_missing");
  const std::string missing = testing_files::JoinPath(dir, "missing.bin");
  PutOnClipboard({{CF_HDROP, FileList({missing})}});
  THexEditorEx& editor = NewEditor({1, 2});
  try {
    // The failing paste throws; returning at all is a failure.
    editor.PasteFromClipboard();
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    const std::string prefix = "Cannot open file \"" + missing + "\". ";
    EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix);
    // The exception text continues past the prefix with the system's reason.
    EXPECT_GT(std::string(e.what()).size(), prefix.size());  // the system's reason follows
  }
  // A failed open leaves the data, the undo history and the cursor stack as they were.
  EXPECT_EQ(DataOf(editor), Bytes({1, 2}));
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(editor.CursorStackDepth(), 0u);
  testing_files::RemoveTempDir(dir);
}

// File lists that another program built wrongly: the list's offset points
// outside the block, the block is too short for its header, or the names run to
// the end of the block without the empty name that ends the list.
TEST_F(Paste, AMalformedFileListInsertsNothing) {
  // A zeroed DROPFILES header whose name list starts `offset` bytes from the block's start.
  auto header = [](DWORD offset, BOOL wide) {
    Bytes block(sizeof(DROPFILES), 0);
    reinterpret_cast<DROPFILES*>(block.data())->pFiles = offset;
    reinterpret_cast<DROPFILES*>(block.data())->fWide = wide;
    return block;
  };
  // Names start right after the header, then 64 characters with no zero at all.
  Bytes unterminated = header(sizeof(DROPFILES), FALSE);
  unterminated.insert(unterminated.end(), 64, 'x');
  Bytes wideUnterminated = header(sizeof(DROPFILES), TRUE);
  // Two wide characters, then a lone byte: the block ends in the middle of the third.
  wideUnterminated.insert(wideUnterminated.end(), {'x', 0, 'y', 0, 'z'});
  const struct {
    const char* name;
    Bytes block;
  } cases[] = {
      {"offset far outside", header(0x7FFFFFF0, FALSE)},
      {"wide, offset far outside", header(0x7FFFFFF0, TRUE)},
      {"offset at the end", header(sizeof(DROPFILES), FALSE)},
      {"shorter than its header", {20, 0, 0, 0}},
      {"names without an end", unterminated},
      {"wide names without an end", wideUnterminated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestDataObject object;
    object.OfferBlock(CF_HDROP, c.block);
    ASSERT_EQ(OleSetClipboard(&object), S_OK);
    THexEditorEx& editor = NewEditor({1, 2});
    // Each bad list makes the paste return false rather than throw.
    EXPECT_FALSE(editor.PasteFromClipboard());
    EXPECT_EQ(DataOf(editor), Bytes({1, 2}));
    EXPECT_FALSE(editor.CanUndo());
    OleSetClipboard(nullptr);
    Free(editor);
  }
  // A well-made list of wide names is read.
  const std::string dir = testing_files::MakeTempDir("paste_wide_list");
  const std::string file = testing_files::JoinPath(dir, "w.bin");
  std::ofstream(file, std::ios::binary).write("W", 1);
  Bytes wide = header(sizeof(DROPFILES), TRUE);
  // Each character of the path is widened by a zero high byte.
  for (char c : file) wide.insert(wide.end(), {static_cast<uint8_t>(c), 0});
  // Four zero bytes: the wide zero ending the name, then the empty name ending the list.
  wide.insert(wide.end(), {0, 0, 0, 0});
  TestDataObject object;
  object.OfferBlock(CF_HDROP, wide);
  ASSERT_EQ(OleSetClipboard(&object), S_OK);
  THexEditorEx& editor = NewEditor({});
  EXPECT_TRUE(editor.PasteFromClipboard());
  EXPECT_EQ(DataOf(editor), Bytes({'W'}));
  OleSetClipboard(nullptr);
  testing_files::RemoveTempDir(dir);
}

// Keys as the keyboard sends them, to the window that has the focus.
void SendKeys(std::initializer_list<std::pair<WORD, bool>> keys) {
  for (auto [key, down] : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // Pairs run in order, so Ctrl down, V down, V up and Ctrl up make one Ctrl+V.
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
  }
}

TEST_F(Paste, CtrlVWithAFileThatCannotBeOpenedShowsTheErrorInTheErrorBox) {
  const std::string dir = testing_files::MakeTempDir("paste_key_missing");
  const std::string missing = testing_files::JoinPath(dir, "missing.bin");
  PutOnClipboard({{CF_HDROP, FileList({missing})}});
  THexEditorEx& editor = NewEditor({1, 2});
  // The keys go to the window with the focus, so the editor must have it.
  SetFocus(reinterpret_cast<HWND>(editor.Handle()));
  // Set up before the keys, since the error box opens while the key is handled.
  ErrorBoxAnswer box;
  SendKeys({{VK_CONTROL, true}, {'V', true}, {'V', false}, {VK_CONTROL, false}});
  box.Wait();
  const std::wstring expected = WideOf("Cannot open file \"" + missing + "\". ");
  EXPECT_EQ(box.Message().substr(0, expected.size()), expected);
  EXPECT_EQ(DataOf(editor), Bytes({1, 2}));
  EXPECT_EQ(editor.CursorStackDepth(), 0u);
  testing_files::RemoveTempDir(dir);
}

// The format list of another program's data object, written badly: it never
// ends, and every other entry is answered S_OK without being filled in.
class EndlessFormatList : public IEnumFORMATETC {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumFORMATETC)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The count is only tracked: the object is a member of its data object and is never deleted, and
  // the test checks that it falls back to 1.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  // Ignores the count and the fetched pointer and always answers S_OK, so a reader waiting for
  // S_FALSE never stops; odd calls leave the entry as it was, even ones write CF_TEXT, so entries
  // 0, 1, 2, 3 are unfilled, text, unfilled, text.
  HRESULT STDMETHODCALLTYPE Next(ULONG, FORMATETC* format, ULONG*) override {
    if (++calls % 2 == 0) *format = FORMATETC{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** copy) override {
    *copy = nullptr;
    return E_NOTIMPL;
  }

  // Starts at 1 for the owning object's own reference.
  ULONG references = 1;
  size_t calls = 0;
};

class ObjectWithEndlessFormats : public TestDataObject {
 public:
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** list) override {
    // The caller gets a counted reference and must release it.
    list_.AddRef();
    *list = &list_;
    return S_OK;
  }
  const EndlessFormatList& List() const { return list_; }

 private:
  EndlessFormatList list_;
};

// Fills the stack below the caller with a pattern, as earlier calls leave it.
__attribute__((noinline)) void SoilTheStack() {
  // volatile keeps the writes; noinline gives this frame the stack space the next call in the test
  // reuses.
  volatile unsigned char junk[4096];
  for (size_t i = 0; i < sizeof junk; ++i) junk[i] = 0xA5;
}

TEST(ForeignFormatList, IsReadOnlyAsFarAsASaneLengthWithUnfilledEntriesEmpty) {
  ObjectWithEndlessFormats object;
  // Just before the enumeration, so entries it never filled would show the pattern if taken from
  // leftover stack memory; the test expects zeros.
  SoilTheStack();
  {
    win32::TFormatEnum formats(&object);
    const auto& list = formats.Formats();
    // Reading stops at the cap, one Next call per entry.
    ASSERT_EQ(list.size(), win32::TFormatEnum::kMaxFormats);
    EXPECT_EQ(object.List().calls, win32::TFormatEnum::kMaxFormats);
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      // Matches the endless list's pattern: even entries unfilled and left at zero, odd ones
      // CF_TEXT.
      EXPECT_EQ(list[i].cfFormat, i % 2 == 1 ? CF_TEXT : 0);
      EXPECT_EQ(list[i].ptd, nullptr);  // freed with the list: never garbage
    }
    EXPECT_TRUE(formats.HasFormat(CF_TEXT));
  }
  // Once `formats` is gone, every reference handed out has been released.
  EXPECT_EQ(object.List().references, 1u);
  EXPECT_EQ(object.References(), 1u);
}

}  // namespace
}  // namespace ostrel::testing
