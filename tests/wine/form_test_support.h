// What the tests of the property forms share: the module's exports called as
// NeoBook calls them, a form played by nbhost's dialog driver, and texts.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tools/nbhost/dialog_driver.h"
#include "tools/nbhost/register_call.h"

namespace formtest {

inline HMODULE Plugin() {
  static HMODULE module = LoadLibraryA(OSTREL_PLUGIN_PATH);
  return module;
}

inline const void* Export(const char* name) {
  return reinterpret_cast<const void*>(GetProcAddress(Plugin(), name));
}

inline uint32_t Word(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

inline std::wstring Wide(const char* utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring text(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), n);
  text.pop_back();
  return text;
}

inline std::string Utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

inline char* HostBlock(const std::string& text) {
  auto* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, text.size() + 1));
  memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

// What nbEditAction answered and left in the eleven slots ("(null)" for none).
struct EditOutcome {
  bool Result = false;
  std::vector<std::string> Slots;
};

// A form of the module shown to an author whose steps are queued beforehand,
// owned by a window of the test as NeoBook's would own it.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Plugin(), nullptr);
    owner_ = CreateWindowExW(0, L"STATIC", L"NeoBook", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                             200, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(owner_);
    SetActiveWindow(owner_);
    nbhost::StartDialogDriver(console_, owner_, __LINE__);
  }
  void TearDown() override {
    EXPECT_EQ(nbhost::DropDialogSteps(), 0u);
    EXPECT_EQ(console_.Failures(), 0);
    DestroyWindow(owner_);
  }

  // A step of the dialog driver; its failures name the test's line.
  static void Step(const char* action, std::vector<std::string> words = {},
                   int line = __builtin_LINE()) {
    nbhost::QueueDialogStep({line, action, std::move(words), nullptr});
  }
  // Runs with the open window (the form or a dialog it opened) when its turn comes.
  static void Inspect(std::function<void(HWND)> inspect, int line = __builtin_LINE()) {
    nbhost::QueueDialogStep({line, "", {}, std::move(inspect)});
  }

  // Opens action `number` with these slot texts and plays the queued steps.
  static EditOutcome Edit(int32_t number, const std::vector<std::string>& texts) {
    std::vector<char*> slots(11, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) slots[i] = HostBlock(texts[i]);
    nbhost::RegisterCall call =
        nbhost::CallRegister(Export("nbEditAction"), {static_cast<uint32_t>(number), Word(slots.data())});
    EditOutcome outcome{(call.Result & 0xFF) != 0, {}};
    for (char* slot : slots) {
      outcome.Slots.push_back(slot ? slot : "(null)");
      if (slot) GlobalFree(slot);
    }
    return outcome;
  }

  HWND owner_ = nullptr;
  nbhost::Console console_;
};

}  // namespace formtest
