// A thousand editors made and removed, and a thousand loads and saves, in one
// host process give back the system objects they take: GDI objects, windows,
// the caret, timers and kernel handles stay within a small constant of where
// they started. The counter itself is proved first on objects made on purpose.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/wine/in_process_host.h"
#include "tools/nbhost/resource_counts.h"

namespace {

using nbhost::CountResources;
using nbhost::ResourceCounts;

constexpr int kCycles = 1000;
// Objects a run may keep for good after the first cycle: caches the system
// fills lazily. Anything that grows with the cycles is a leak.
constexpr int kSlack = 4;

// WM_TIMER messages that arrive for this thread within a moment: a timer left
// running after its editor went would keep sending them.
int TimerMessagesWithin(DWORD milliseconds) {
  int count = 0;
  const DWORD start = GetTickCount();
  MSG message;
  while (GetTickCount() - start < milliseconds) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_TIMER) ++count;
      DispatchMessageA(&message);
    }
    Sleep(5);
  }
  return count;
}

std::string Figures(const ResourceCounts& before, const ResourceCounts& after) {
  return "GDI objects " + std::to_string(before.GdiObjects) + " -> " +
         std::to_string(after.GdiObjects) + ", windows " + std::to_string(before.Windows) +
         " -> " + std::to_string(after.Windows) + ", carets " + std::to_string(before.Carets) +
         " -> " + std::to_string(after.Carets) + ", kernel handles " +
         std::to_string(before.KernelHandles) + " -> " + std::to_string(after.KernelHandles);
}

void ExpectClose(const ResourceCounts& before, const ResourceCounts& after) {
  EXPECT_LE(after.GdiObjects - before.GdiObjects, kSlack);
  EXPECT_LE(after.Windows - before.Windows, 0);
  EXPECT_EQ(after.Carets, before.Carets);
  EXPECT_LE(after.KernelHandles - before.KernelHandles, kSlack);
}

// Makes 3 pens, 4 events and 2 child windows of `parent`; Free gives them back.
struct MadeOnPurpose {
  HPEN Pens[3];
  HANDLE Events[4];
  HWND Children[2];

  explicit MadeOnPurpose(HWND parent) {
    for (int i = 0; i < 3; ++i) Pens[i] = CreatePen(PS_SOLID, 1, RGB(i, 0, 0));
    for (HANDLE& e : Events) e = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    for (HWND& child : Children)
      child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
  }
  void Free() {
    for (HWND child : Children) DestroyWindow(child);
    for (HANDLE e : Events) CloseHandle(e);
    for (HPEN p : Pens) DeleteObject(p);
  }
};

// The counter sees exactly the objects made on purpose, and sees them go. The
// first round lets the system set up what a thread's windows need once.
TEST(ResourceCounter, CountsObjectsMadeOnPurpose) {
  HWND parent = CreateWindowExA(0, "STATIC", "counted", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_TRUE(parent);
  {
    MadeOnPurpose first(parent);
    CreateCaret(first.Children[0], nullptr, 2, 10);
    DestroyCaret();
    first.Free();
  }
  TimerMessagesWithin(50);  // lets the windows finish what they do
  const ResourceCounts start = CountResources();
  ASSERT_GT(start.GdiObjects, 0);
  ASSERT_GT(start.KernelHandles, 0);

  MadeOnPurpose made(parent);
  TimerMessagesWithin(50);
  const ResourceCounts counted = CountResources();
  EXPECT_EQ(counted.GdiObjects - start.GdiObjects, 3);
  EXPECT_EQ(counted.KernelHandles - start.KernelHandles, 4);
  EXPECT_EQ(counted.Windows - start.Windows, 2);
  EXPECT_EQ(counted.Carets, 0);
  CreateCaret(made.Children[0], nullptr, 2, 10);
  EXPECT_EQ(CountResources().Carets, 1);
  DestroyCaret();

  made.Free();
  TimerMessagesWithin(50);
  const ResourceCounts freed = CountResources();
  EXPECT_EQ(freed.GdiObjects, start.GdiObjects);
  EXPECT_EQ(freed.KernelHandles, start.KernelHandles);
  EXPECT_EQ(freed.Windows, start.Windows);
  EXPECT_EQ(freed.Carets, 0);
  DestroyWindow(parent);
}

class Reliability : public InProcessHost {
 protected:
  void SetUp() override {
    InProcessHost::SetUp();
    Play("startup\nobject Rectangle1 16 16 640 400\n");
  }
  static std::string Times(const std::string& cycle, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += cycle;
    return script;
  }
};

// Each cycle gives the editor data; every tenth a click as well (the focus, the
// caret, the selection timer) before it is removed.
TEST_F(Reliability, AThousandCreateAndRemoveCyclesGiveBackWhatTheyTake) {
  Play("make-file-bytes ${WORK}\\data.bin 300\n");
  const std::string cycle =
      "exec TamloCreate Rectangle1 16 4 -1 [Pos] => true\n"
      "exec TamloLoad Rectangle1 ${WORK}\\data.bin => true\n"
      "exec TamloRemove Rectangle1 => true\n";
  const std::string clicked =
      "exec TamloCreate Rectangle1 16 4 -1 [Pos] => true\n"
      "exec TamloLoad Rectangle1 ${WORK}\\data.bin => true\n"
      "click Rectangle1 byte 20\n"
      "expect [Pos] 0x014\n"
      "exec TamloRemove Rectangle1 => true\n";
  Play(clicked);  // the first one fills the caches
  const ResourceCounts before = CountResources();
  Play(Times(clicked + Times(cycle, 9), kCycles / 10));
  const ResourceCounts after = CountResources();
  std::printf("create/remove x%d: %s\n", kCycles, Figures(before, after).c_str());
  ExpectClose(before, after);
  EXPECT_EQ(TimerMessagesWithin(200), 0);
}

TEST_F(Reliability, AThousandLoadAndSaveCyclesGiveBackWhatTheyTake) {
  Play("make-file-bytes ${WORK}\\a.bin 1000\n"
       "exec TamloCreate Rectangle1 16 4 -1 [Pos] => true\n");
  const std::string cycle =
      "exec TamloLoad Rectangle1 ${WORK}\\a.bin => true\n"
      "exec TamloSave Rectangle1 ${WORK}\\b.bin => true\n"
      "exec TamloSave Rectangle1 ${WORK}\\b.bin => true\n"
      "exec TamloLoad Rectangle1 ${WORK}\\missing.bin => false\n";
  Play(cycle);
  const ResourceCounts before = CountResources();
  Play(Times(cycle, kCycles));
  const ResourceCounts after = CountResources();
  std::printf("load/save x%d: %s\n", kCycles, Figures(before, after).c_str());
  ExpectClose(before, after);
  Play("expect-same-content ${WORK}\\a.bin ${WORK}\\b.bin\n"
       "exec TamloRemove Rectangle1 => true\n");
}

}  // namespace
