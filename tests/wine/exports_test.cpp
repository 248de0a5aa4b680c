// Ostrel.nbp as NeoBook sees it: its export table, its imports, and each export
// called in the register convention with host callbacks that read their stack
// arguments by hand.
#include <windows.h>

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/nbhost/dialog_driver.h"
#include "tools/nbhost/register_call.h"

namespace {

using nbhost::CallRegister;
using nbhost::RegisterCall;

// --- the module -----------------------------------------------------------------

HMODULE Plugin() {
  // The plugin is loaded once, on first use, and stays loaded for the whole run; each test asserts
  // the handle before it uses the module.
  static HMODULE module = LoadLibraryA(OSTREL_PLUGIN_PATH);
  return module;
}

// Looks an export up by name in the plugin; the address is what CallRegister and
// CallRegisterConvention jump to.
const void* Export(const char* name) {
  return reinterpret_cast<const void*>(GetProcAddress(Plugin(), name));
}

// Turns a relative virtual address into a pointer inside the loaded image. For example, RVA 0x2000
// in a module loaded at 0x10000000 gives 0x10002000. This works only because the loader has mapped
// each section at its RVA.
template <class T>
T* AtRva(HMODULE module, DWORD rva) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + rva);
}

// Follows e_lfanew from the DOS header to the 32-bit NT headers and returns one data directory,
// chosen by an IMAGE_DIRECTORY_ENTRY_* index; it reads the headers as those of a 32-bit image.
const IMAGE_DATA_DIRECTORY& Directory(HMODULE module, int index) {
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(module);
  auto* nt = AtRva<IMAGE_NT_HEADERS32>(module, dos->e_lfanew);
  return nt->OptionalHeader.DataDirectory[index];
}

// Length -1 makes the size query count the terminator, so L"AB" gives n = 3. The string gets 3
// bytes and then drops the zero, leaving "AB" in code page 1251 for comparison with the module's
// texts.
std::string Ansi1251(const wchar_t* text) {
  int n = WideCharToMultiByte(1251, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(1251, 0, text, -1, bytes.data(), n, nullptr, nullptr);
  bytes.pop_back();  // the terminating zero
  return bytes;
}

// --- recording GlobalAlloc and GlobalFree as the module calls them -------------------

struct BlockEvent {
  // Free is true for a GlobalFree record, whose Flags and Size are then left at 0.
  bool Free;
  UINT Flags;
  SIZE_T Size;
  void* Block;
};
// Every allocation and free the hooked module makes, in call order; tests clear it right before
// the calls they check, and compare positions to tell which came first.
std::vector<BlockEvent> g_blockEvents;

// Stands in for the module's GlobalAlloc import: the real call runs first, so the record holds the
// block actually returned, a null result included.
HGLOBAL WINAPI RecordingGlobalAlloc(UINT flags, SIZE_T size) {
  HGLOBAL block = GlobalAlloc(flags, size);
  g_blockEvents.push_back({false, flags, size, block});
  return block;
}

// The free is recorded before the real call, while the handle still names the block being given
// back.
HGLOBAL WINAPI RecordingGlobalFree(HGLOBAL block) {
  g_blockEvents.push_back({true, 0, 0, block});
  return GlobalFree(block);
}

// The module's heap blocks, overwritten as they are freed: a pointer into a freed
// block no longer reads back what was there.
void __cdecl ScribblingFree(void* block) {
  // _msize gives the block's usable size, so the whole block is overwritten; a null pointer skips
  // the overwrite and goes straight to free.
  if (block) memset(block, 0xDD, _msize(block));
  free(block);
}

// Points one entry of the module's import address table elsewhere while it lives.
class ImportHook {
 public:
  // Finds the descriptor of the named DLL, compared without case, then walks its name thunks
  // (OriginalFirstThunk) and address slots (FirstThunk) in step until the function name matches
  // exactly. With no match entry_ stays null and Installed() reports false.
  ImportHook(HMODULE module, const char* dll, const char* function, void* replacement) {
    const IMAGE_DATA_DIRECTORY& imports = Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
    for (auto* d = AtRva<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); d->Name; ++d) {
      if (lstrcmpiA(AtRva<char>(module, d->Name), dll) != 0) continue;
      auto* names = AtRva<IMAGE_THUNK_DATA32>(module, d->OriginalFirstThunk);
      auto* addresses = AtRva<IMAGE_THUNK_DATA32>(module, d->FirstThunk);
      for (; names->u1.AddressOfData; ++names, ++addresses) {
        // An entry imported by ordinal has no name to compare, so it is passed over.
        if (IMAGE_SNAP_BY_ORDINAL32(names->u1.Ordinal)) continue;
        auto* byName = AtRva<IMAGE_IMPORT_BY_NAME>(module, names->u1.AddressOfData);
        if (lstrcmpA(reinterpret_cast<char*>(byName->Name), function) == 0) {
          entry_ = &addresses->u1.Function;
          original_ = *entry_;
          // Storing the pointer in a DWORD slot relies on the 32-bit image layout that
          // IMAGE_THUNK_DATA32 describes.
          Write(reinterpret_cast<DWORD>(replacement));
          return;
        }
      }
    }
  }
  // Putting the original address back on destruction limits a hook to its scope, as the catalogue
  // test does with its free hook.
  ~ImportHook() {
    if (entry_) Write(original_);
  }
  bool Installed() const { return entry_ != nullptr; }

 private:
  // Import address tables usually lie in protected pages, so write access is opened for just this
  // one DWORD and the previous protection is then restored.
  void Write(DWORD value) {
    DWORD old;
    VirtualProtect(entry_, sizeof *entry_, PAGE_READWRITE, &old);
    *entry_ = value;
    VirtualProtect(entry_, sizeof *entry_, old, &old);
  }
  // entry_ is set only when a matching import was found, so the destructor restores only a slot
  // this hook actually wrote.
  DWORD* entry_ = nullptr;
  DWORD original_ = 0;
};

// --- host callbacks --------------------------------------------------------------

struct AddedAction {
  int32_t Number;
  const char* NameText;  // as handed over, read again after the call
  const char* HintText;
  std::string Name;
  std::string Hint;
  // Types copies highestIndex + 1 bytes from the module's array; highest index 4 copies five.
  std::vector<uint8_t> Types;
  int32_t HighestIndex;
  int32_t Count;
};
// One record per add-action callback, in call order; RegisterPlugIn clears it before each
// registration.
std::vector<AddedAction> g_added;

// The asm label gives this C++ function a fixed symbol that the assembly thunk below can call.
extern "C" void RecordAddAction(int32_t number, const char* name, const char* hint,
                                int32_t count, int32_t highestIndex, const uint8_t* types)
    asm("exports_test_record_add_action");
// The texts are copied at once into Name and Hint, while the raw pointers are kept too, so a later
// look shows whether the bytes behind them still match.
void RecordAddAction(int32_t number, const char* name, const char* hint, int32_t count,
                     int32_t highestIndex, const uint8_t* types) {
  g_added.push_back({number, name, hint, name, hint,
                     std::vector<uint8_t>(types, types + highestIndex + 1), highestIndex, count});
}

// The host's add-action callback: number, name and hint in EAX, EDX, ECX; the
// type array, its highest index and the count pushed in that order, so the count
// lies nearest; the callback removes those 12 bytes.
extern "C" void AddActionThunk() asm("exports_test_add_action");
// Each pushl 12(%esp) copies one stack argument, and the offset stays 12 because every push moves
// ESP by 4: the pushes take the types, then the highest index, then the count. The registers
// follow, giving a cdecl call with arguments in the order number, name, hint, count, highest
// index, types. addl removes those six words, and ret $12 removes the caller's three.
asm(R"(
  .text
exports_test_add_action:
  pushl 12(%esp)
  pushl 12(%esp)
  pushl 12(%esp)
  pushl %ecx
  pushl %edx
  pushl %eax
  call  exports_test_record_add_action
  addl  $24, %esp
  ret   $12
)");

// Counts set-variable calls, so a test can show that an action changed no variable.
int g_variablesSet = 0;
// With regparm(3) both arguments arrive in EAX and EDX, and no stack words are left for stdcall to
// remove.
void __attribute__((regparm(3), stdcall)) CountingSetVariable(const char*, const char*) {
  ++g_variablesSet;
}
// Every variable read gets a pointer to a string literal, so the module must neither write to it
// nor free it.
void __attribute__((regparm(3), stdcall)) EmptyGetVariable(const char*, char** slot) {
  *slot = const_cast<char*>("");
}

// Makes a pointer one 32-bit argument word; nothing is lost only because the process is 32-bit.
uint32_t Word(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Passes the add-action thunk, a constant, and the get-variable and set-variable callbacks, after
// clearing g_added so that it holds only this registration.
RegisterCall RegisterPlugIn() {
  g_added.clear();
  return CallRegister(Export("nbRegisterPlugIn"),
                      {Word(reinterpret_cast<const void*>(&AddActionThunk)), 0x4E42,
                       Word(reinterpret_cast<const void*>(&EmptyGetVariable)),
                       Word(reinterpret_cast<const void*>(&CountingSetVariable))});
}

// --- tests -------------------------------------------------------------------

TEST(Exports, NineNamesAtOrdinalsOneToNine) {
  ASSERT_NE(Plugin(), nullptr);
  const IMAGE_DATA_DIRECTORY& dir = Directory(Plugin(), IMAGE_DIRECTORY_ENTRY_EXPORT);
  auto* exports = AtRva<IMAGE_EXPORT_DIRECTORY>(Plugin(), dir.VirtualAddress);
  // Base 1 with nine functions puts the ordinals at 1 to 9, so the i-th name must map to ordinal
  // i.
  EXPECT_EQ(exports->Base, 1u);
  EXPECT_EQ(exports->NumberOfFunctions, 9u);
  EXPECT_EQ(exports->NumberOfNames, 9u);

  const char* names[] = {"nbAbout", "nbMessage", "nbRegisterStreamAccess",
                         "nbRegisterInterfaceAccess", "nbRegisterScriptProcessor",
                         "nbRegisterPlugIn", "nbInitPlugIn", "nbExecAction", "nbEditAction"};
  // Each name must resolve, and to the same address as its ordinal; this only holds if the list is
  // in ordinal order.
  for (int ordinal = 1; ordinal <= 9; ++ordinal) {
    const char* name = names[ordinal - 1];
    FARPROC byName = GetProcAddress(Plugin(), name);
    EXPECT_NE(byName, nullptr) << name;
    EXPECT_EQ(byName, GetProcAddress(Plugin(), MAKEINTRESOURCEA(ordinal))) << name;
  }
}

// An author copies one file: every DLL it imports must already be in the
// system folder of any Windows installation.
TEST(Exports, ImportsOnlySystemDlls) {
  ASSERT_NE(Plugin(), nullptr);
  char system[MAX_PATH];
  // Each imported DLL name is appended to this folder and must exist there as a file.
  GetSystemDirectoryA(system, MAX_PATH);
  const IMAGE_DATA_DIRECTORY& imports = Directory(Plugin(), IMAGE_DIRECTORY_ENTRY_IMPORT);
  int count = 0;
  for (auto* d = AtRva<IMAGE_IMPORT_DESCRIPTOR>(Plugin(), imports.VirtualAddress); d->Name; ++d) {
    std::string dll = AtRva<char>(Plugin(), d->Name);
    std::string lower = dll;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    // rfind from position 0 tests only the prefix, so any name starting with lib, in any case, is
    // refused.
    EXPECT_EQ(lower.rfind("lib", 0), std::string::npos) << dll << " is a toolchain runtime";
    std::string path = std::string(system) + "\\" + dll;
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << dll;
    ++count;
  }
  // An empty import table would pass the loop without checking anything, so at least one import is
  // required.
  EXPECT_GT(count, 0);
}

TEST(Exports, InitPlugInFillsSlotsWithGlobalAllocBlocks) {
  ASSERT_NE(Plugin(), nullptr);
  ImportHook allocHook(Plugin(), "kernel32.dll", "GlobalAlloc",
                       reinterpret_cast<void*>(&RecordingGlobalAlloc));
  ImportHook freeHook(Plugin(), "kernel32.dll", "GlobalFree",
                      reinterpret_cast<void*>(&RecordingGlobalFree));
  // Without both hooks there would be no records to show where the slot blocks came from.
  ASSERT_TRUE(allocHook.Installed() && freeHook.Installed());
  g_blockEvents.clear();

  char* title = nullptr;
  // Only the author slot holds a host block beforehand; title and hint start null, so the test
  // sees which slots the module frees.
  char* author = static_cast<char*>(GlobalAlloc(GMEM_FIXED, 8));  // a block from earlier
  char* const oldAuthor = author;
  char* hint = nullptr;
  // In the register convention the first three words travel in EAX, EDX and ECX and the fourth on
  // the stack, so an imbalance of 0 means the export removed exactly that one word.
  RegisterCall call = CallRegister(Export("nbInitPlugIn"),
                                   {0x4E42, Word(&title), Word(&author), Word(&hint)});
  EXPECT_EQ(call.StackImbalance, 0);

  ASSERT_TRUE(title && author && hint);
  EXPECT_STREQ(title, "TamloEdit");
  EXPECT_GT(strlen(author), 0u);
  EXPECT_EQ(std::string(hint),
            Ansi1251(L"Создание Hex редактора с возможностью редактирования данных."));
  // A raw byte check ties the text to code page 1251 itself, not merely to whatever conversion
  // both sides might share.
  EXPECT_EQ(static_cast<unsigned char>(hint[0]), 0xD1);  // "С" in Windows-1251

  // Each slot holds a fixed block of exactly its text and zero, made by GlobalAlloc.
  for (char* slot : {title, author, hint}) {
    // A block counts only if GlobalAlloc returned exactly the pointer now in the slot, so a copy
    // made elsewhere fails.
    auto made = std::find_if(g_blockEvents.begin(), g_blockEvents.end(),
                             [&](const BlockEvent& e) { return !e.Free && e.Block == slot; });
    ASSERT_NE(made, g_blockEvents.end()) << slot;
    // A fixed block's handle is its address, which is what lets the slot be used directly as
    // char*.
    EXPECT_EQ(made->Flags & GMEM_MOVEABLE, 0u) << slot;
    // Exact size means text plus terminator; "TamloEdit" needs 10 bytes.
    EXPECT_EQ(made->Size, strlen(slot) + 1) << slot;
  }
  // The block the author slot held before was freed before the new one was made.
  auto freed = std::find_if(g_blockEvents.begin(), g_blockEvents.end(),
                            [&](const BlockEvent& e) { return e.Free && e.Block == oldAuthor; });
  auto made = std::find_if(g_blockEvents.begin(), g_blockEvents.end(),
                           [&](const BlockEvent& e) { return !e.Free && e.Block == author; });
  ASSERT_NE(freed, g_blockEvents.end());
  // Positions in g_blockEvents are call order, so the free must come before the allocation now
  // held by the slot.
  EXPECT_LT(freed - g_blockEvents.begin(), made - g_blockEvents.begin());
  // Null slots are filled without freeing anything else.
  EXPECT_EQ(std::count_if(g_blockEvents.begin(), g_blockEvents.end(),
                          [](const BlockEvent& e) { return e.Free; }),
            1);
  // After the call the blocks belong to the host, which frees them here.
  for (char* slot : {title, author, hint}) GlobalFree(slot);
}

TEST(Exports, RegisterPlugInAddsTheFourteenCatalogueEntries) {
  ASSERT_NE(Plugin(), nullptr);
  struct Expected {
    int32_t Number;
    const wchar_t* Name;
    const wchar_t* Hint;
    std::vector<uint8_t> Types;
    int32_t Count;
  };
  // Type arrays shared by several entries below.
  const std::vector<uint8_t> one = {1}, two = {1, 1};
  // Entries are matched to callbacks by position, so the headers with number 0 and the numbers out
  // of sequence (7 and 8 before 11 and 12, those before 9) must stay exactly in this order.
  const Expected expected[] = {
      {0, L"Общие функции:", L"", {0}, 0},
      {1, L"TamloCreate",
       L"Прикрепить Hex редактор к объекту Rectangle и предоставить ряд команд для не "
       L"визуального редактирования.",
       {1, 1, 1, 1, 6}, 5},
      {2, L"TamloRemove", L"Удалить ранее созданный Hex редактор из объекта Rectangle.", one, 1},
      {3, L"TamloLoad", L"Загрузить файл в Hex редактор для редактирования.", two, 2},
      {4, L"TamloSave", L"Сохранить шестнадцатеричные данные из Hex редактора в бинарный файл.",
       two, 2},
      {7, L"TamloFileToHex",
       L"Сохранить содержимое файла в виде шестнадцатеричных данных в текстовый файл для "
       L"возможности редактирования с помощью команд типа FileRead, FileWrite и т.д. "
       L"Оригинальный файл остается без изменений.",
       two, 2},
      {8, L"TamloToFile",
       L"Преобразовать текстовый файл с шестнадцатеричными данными (созданный с помощью "
       L"команды TamloFileToHex) в исходный формат.",
       two, 2},
      {11, L"TamloFileToHexVar",
       L"Загрузить содержимое файла в переменную в виде шестнадцатеричных данных для "
       L"возможности редактирования без создания временных файлов. В дальнейшем вы можете "
       L"перекомпилировать/преобразовать содержимое переменной в бинарный файл с помощью "
       L"команды \"TamloVarToFile\"",
       {1, 6}, 2},
      {12, L"TamloVarToFile",
       L"Преобразовать шестнадцатеричные данные полученные в переменную с помощью команды "
       L"\"TamloFileToHexVar\" в оригинальный формат файла.",
       {6, 1}, 2},
      {9, L"TamloUndo", L"Отменить изменение в редакторе Hex.", one, 1},
      {10, L"TamloRedo", L"Вернуть ранее отмененные изменения в редакторе Hex.", one, 1},
      {0, L"Графические функции:", L"", {0}, 0},
      {5, L"TamloConfigure", L"Настроить внешний вид редактора Hex.",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10},
      {6, L"TamloGetSettings",
       L"Получить параметры Hex редактора и сохранить их в указанные переменные.",
       {1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 10},
  };

  // The host may keep the name and hint pointers rather than copy the texts, so
  // they must still hold them after the call.
  RegisterCall call{};
  {
    ImportHook freeHook(Plugin(), "msvcrt.dll", "free", reinterpret_cast<void*>(&ScribblingFree));
    ASSERT_TRUE(freeHook.Installed());
    // Registration runs inside the block; the hook is removed before any text is read back.
    call = RegisterPlugIn();
  }
  EXPECT_EQ(call.StackImbalance, 0);
  // The counts must agree before the loop indexes expected.
  ASSERT_EQ(g_added.size(), std::size(expected));
  for (size_t i = 0; i < g_added.size(); ++i) {
    const AddedAction& got = g_added[i];
    const Expected& want = expected[i];
    // Labels every failure with its 1-based callback number.
    SCOPED_TRACE("call " + std::to_string(i + 1));
    EXPECT_EQ(got.Number, want.Number);
    EXPECT_EQ(got.Name, Ansi1251(want.Name));
    EXPECT_EQ(got.Hint, Ansi1251(want.Hint));
    // Compares the text now behind the kept pointer with the copy taken during the call; a freed
    // and overwritten block would differ.
    EXPECT_EQ(got.NameText, got.Name);
    EXPECT_EQ(got.HintText, got.Hint);
    EXPECT_EQ(got.Types, want.Types);
    // Highest index is one less than the type count, so TamloCreate's five types give 4; Count is
    // checked separately and need not equal the type count.
    EXPECT_EQ(got.HighestIndex, static_cast<int32_t>(want.Types.size()) - 1);
    EXPECT_EQ(got.Count, want.Count);
  }
}

// Every export that NeoBook can call with harmless arguments removes exactly its
// stack arguments and keeps the registers a caller relies on.
TEST(Exports, CallsLeaveTheCallersStackPointerWhereItWas) {
  ASSERT_NE(Plugin(), nullptr);
  // The slots start null, so nbInitPlugIn has nothing of the host's to free.
  char* slots[3] = {};
  char* hint = nullptr;
  // Eleven null parameter pointers go with action number 0, which lies outside the catalogue.
  const char* noParameters[11] = {};
  struct Case {
    const char* Name;
    std::vector<uint32_t> Arguments;
  } cases[] = {
      {"nbInitPlugIn", {0, Word(&slots[0]), Word(&slots[1]), Word(&hint)}},
      {"nbRegisterPlugIn",
       {Word(reinterpret_cast<const void*>(&AddActionThunk)), 0,
        Word(reinterpret_cast<const void*>(&EmptyGetVariable)),
        Word(reinterpret_cast<const void*>(&CountingSetVariable))}},
      {"nbRegisterInterfaceAccess", {0}},
      {"nbRegisterScriptProcessor", {0}},
      {"nbRegisterStreamAccess", {0}},
      {"nbExecAction", {0, Word(noParameters)}},
      {"nbEditAction", {0, Word(noParameters)}},
      {"nbMessage", {1}},
      {"nbAbout", {}},
  };
  // nbAbout shows its box modally: an author closes it with OK.
  nbhost::Console console;
  nbhost::StartDialogDriver(console, nullptr, __LINE__);
  // One OK step is queued for the about box; it must be used up by the end.
  nbhost::QueueDialogStep({__LINE__, "ok", {}, nullptr});
  for (const Case& c : cases) {
    // Every register and stack field starts at zero, and only the case's arguments are filled in.
    RegisterCall call{Export(c.Name), 0, 0, 0, nullptr, 0, 0, 0};
    uint32_t* registers[] = {&call.Eax, &call.Edx, &call.Ecx};
    // Up to three arguments go into EAX, EDX and ECX in that order; any register left over stays
    // 0.
    for (size_t i = 0; i < c.Arguments.size() && i < 3; ++i) *registers[i] = c.Arguments[i];
    if (c.Arguments.size() > 3) {
      // Further arguments are passed on the stack straight from the case's vector, which outlives
      // the call.
      call.Stack = c.Arguments.data() + 3;
      call.StackCount = static_cast<uint32_t>(c.Arguments.size() - 3);
    }
    nbhost::CallRegisterConvention(&call);
    // A nonzero imbalance means the export removed more or fewer stack bytes than it was given.
    EXPECT_EQ(call.StackImbalance, 0) << c.Name;
  }
  // Only nbInitPlugIn filled these; the host frees them.
  for (char* slot : {slots[0], slots[1], hint}) GlobalFree(slot);
  // No steps left shows that the about box opened and took its OK.
  EXPECT_EQ(nbhost::DropDialogSteps(), 0u);
  EXPECT_EQ(console.Failures(), 0);
}

// The module's GlobalAlloc, failing once `g_allocationsLeft` blocks were made.
int g_allocationsLeft = 0;
// Because the decrement follows the comparison, a count of 1 lets the first call through (1 > 0)
// and fails the second (0); lower values keep failing. Only successful blocks are recorded.
HGLOBAL WINAPI RationedGlobalAlloc(UINT flags, SIZE_T size) {
  if (g_allocationsLeft-- <= 0) return nullptr;
  return RecordingGlobalAlloc(flags, size);
}

// A fixed block holding a copy of text, the form in which the host's slots hold their values.
char* HostBlock(const char* text) {
  auto* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, strlen(text) + 1));
  strcpy(block, text);
  return block;
}

// A confirmed dialog rewrites every slot, or, when memory for the new texts
// runs out, none: the slots keep their blocks and texts, and the one new block
// that was made is given back.
TEST(Exports, EditActionRewritesAllSlotsOrNone) {
  ASSERT_NE(Plugin(), nullptr);
  ImportHook allocHook(Plugin(), "kernel32.dll", "GlobalAlloc",
                       reinterpret_cast<void*>(&RationedGlobalAlloc));
  ImportHook freeHook(Plugin(), "kernel32.dll", "GlobalFree",
                      reinterpret_cast<void*>(&RecordingGlobalFree));
  ASSERT_TRUE(allocHook.Installed() && freeHook.Installed());
  // The third slot starts null and is expected to stay that way.
  char* slots[3] = {HostBlock("Rect1"), HostBlock("C:\\data.bin"), nullptr};
  char* const before[2] = {slots[0], slots[1]};
  nbhost::Console console;
  nbhost::StartDialogDriver(console, nullptr, __LINE__);
  // Each confirm queues typing Rect2 into Edit1 and pressing OK, sets the allocation ration,
  // clears the records, and calls nbEditAction for action 3; the result's low byte is its answer.
  auto confirm = [&](int allocations) {
    nbhost::QueueDialogStep({__LINE__, "set", {"Edit1", "Rect2"}, nullptr});
    nbhost::QueueDialogStep({__LINE__, "ok", {}, nullptr});
    g_allocationsLeft = allocations;
    g_blockEvents.clear();
    return CallRegister(Export("nbEditAction"), {3, Word(slots)}).Result & 0xFF;
  };

  // With one allocation the first new block is made and the second fails, so both slots keep their
  // old blocks and texts.
  EXPECT_EQ(confirm(1), 0u);  // TamloLoad: the second new block cannot be had
  EXPECT_EQ(slots[0], before[0]);
  EXPECT_EQ(slots[1], before[1]);
  EXPECT_STREQ(slots[0], "Rect1");
  EXPECT_STREQ(slots[1], "C:\\data.bin");
  // Only two events: the single new block, then its free; no slot block was freed.
  ASSERT_EQ(g_blockEvents.size(), 2u);
  EXPECT_TRUE(g_blockEvents[1].Free && g_blockEvents[1].Block == g_blockEvents[0].Block);

  // With two allocations the edit goes through: slot 0 takes the typed text, slot 1 keeps its file
  // text, and the unused slot stays null.
  EXPECT_EQ(confirm(2), 1u);
  EXPECT_STREQ(slots[0], "Rect2");
  EXPECT_STREQ(slots[1], "C:\\data.bin");
  EXPECT_EQ(slots[2], nullptr);
  EXPECT_EQ(nbhost::DropDialogSteps(), 0u);
  EXPECT_EQ(console.Failures(), 0);
  // The slots hold whatever blocks the module left there, and the host frees them; GlobalFree
  // ignores the null slot's handle as an error.
  for (char* slot : slots) GlobalFree(slot);
}

TEST(Exports, ExecActionOutsideTheCatalogueAnswersFalseAndSetsNothing) {
  ASSERT_NE(Plugin(), nullptr);
  // Registering first installs the counting set-variable callback that this test reads.
  RegisterPlugIn();
  const char* parameters[11] = {"Rectangle1", "16", "4", "8", "[Pos]", "", "", "", "", "", ""};
  // 0 is the number of the group headers, 13 and 14 lie just past the highest catalogue number 12,
  // and the last two are the negative and positive extremes of int32.
  for (int32_t number : {0, 13, 14, -1, 0x7FFFFFFF}) {
    g_variablesSet = 0;
    RegisterCall call = CallRegister(Export("nbExecAction"),
                                     {static_cast<uint32_t>(number), Word(parameters)});
    // A low byte of 0 is the false answer.
    EXPECT_EQ(call.Result & 0xFF, 0u) << number;
    EXPECT_EQ(g_variablesSet, 0) << number;
  }
}

}  // namespace
