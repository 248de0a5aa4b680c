// The registry of attached editors and TamloCreate / TamloRemove over a host of
// the test's own: the order of the steps, what a failure leaves, name matching,
// the integer forms, and the click and control message of an attached editor.
#include <gtest/gtest.h>

#include <string>

#include "plugin/action_messages.h"
#include "plugin/editor_registry.h"
#include "plugin/host_queries.h"
#include "plugin/windows1251.h"
#include "tests/native/plugin_host_fixture.h"

namespace ostrel {
namespace {

using testing::PluginHostTest;

// The prefix is converted to Windows-1251 so it compares byte for byte with the error text the
// plugin sets. The tests append the name and a full stop to it.
const std::string kNoEditorPrefix = ToWindows1251("Не существует hex редактор в объекте с именем ");

class Registry : public PluginHostTest {};

// The arguments are rows 8, columns 2, gutter 30 and the position variable [Pos]. The parent is
// the window the host reported for Rectangle1, and the fixed appearance flags are all set.
TEST_F(Registry, CreateAttachesAnEditorSetUpAsTheActionSays) {
  ASSERT_TRUE(Create("Rectangle1", "8", "2", "30", "[Pos]"));
  ASSERT_EQ(AttachedEditors()->size(), 1u);
  TamloEditor* editor = EditorOf("Rectangle1");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ObjectName(), "Rectangle1");
  EXPECT_EQ(editor->PositionVariable(), "[Pos]");
  EXPECT_EQ(editor->ParentWindow(), testing::ObjectHandle(0));
  EXPECT_EQ(editor->BytesPerRow(), 8);
  EXPECT_EQ(editor->BytesPerColumn(), 2);
  EXPECT_EQ(editor->GutterWidth(), 30);
  EXPECT_TRUE(editor->ShowRuler());
  EXPECT_TRUE(editor->DrawGridLines());
  EXPECT_TRUE(editor->DrawGutter3D());
  EXPECT_FALSE(editor->ReadOnlyView());
  EXPECT_TRUE(editor->InsertMode());
  EXPECT_TRUE(editor->Visible());
  EXPECT_TRUE(editor->CreateBackup());  // THexEditorEx's defaults stay
}

// FindEditor gives the index in registration order, or -1 when nothing matches. An empty name
// matches nothing.
TEST_F(Registry, NamesMatchWithoutRegardToLatinCaseOnly) {
  ASSERT_TRUE(Create("Rectangle1"));
  ASSERT_TRUE(Create("\xCF\xF0\xFF\xEC"));  // Прям
  EXPECT_EQ(FindEditor("RECTANGLE1"), 0);
  EXPECT_EQ(FindEditor("rectangle1"), 0);
  EXPECT_EQ(FindEditor("\xCF\xF0\xFF\xEC"), 1);
  EXPECT_EQ(FindEditor("\xEF\xF0\xFF\xEC"), -1);  // прям: Cyrillic case differs
  EXPECT_EQ(FindEditor("\xCF\xD0\xDF\xCC"), -1);  // ПРЯМ
  EXPECT_EQ(FindEditor(""), -1);
  // A failed Remove reports the name exactly as it was given.
  EXPECT_FALSE(Remove("\xEF\xF0\xFF\xEC"));
  EXPECT_EQ(LastError(), kNoEditorPrefix + "\xEF\xF0\xFF\xEC.");
  EXPECT_TRUE(Remove("rECTANGLE1"));
  EXPECT_EQ(FindEditor("Rectangle1"), -1);
}

// Remove writes one empty text to the position variable, and that is the only host write. The
// editor leaves the registry.
TEST_F(Registry, RemoveEmptiesThePositionVariableAndASecondRemoveReportsTheMissingEditor) {
  ASSERT_TRUE(Create("Rectangle1"));
  host.Sets.clear();
  EXPECT_TRUE(Remove("Rectangle1"));
  EXPECT_EQ(host.Sets, (decltype(host.Sets){{"[Pos]", ""}}));
  EXPECT_TRUE(AttachedEditors()->empty());
  EXPECT_FALSE(Remove("Rectangle1"));
  EXPECT_EQ(LastError(), kNoEditorPrefix + "Rectangle1.");
  // Without a position variable nothing is set on removal.
  ASSERT_TRUE(Create("Rectangle1", "16", "4", "-1", ""));
  host.Sets.clear();
  EXPECT_TRUE(Remove("Rectangle1"));
  EXPECT_TRUE(host.Sets.empty());
}

TEST_F(Registry, RemovalKeepsTheOrderOfTheOthers) {
  // The host is told that object C has the same window handle as Rectangle1.
  host.ObjectWindows["C"] = testing::HandleText(testing::ObjectHandle(0));
  ASSERT_TRUE(Create("Rectangle1"));
  ASSERT_TRUE(Create("Rectangle2"));
  ASSERT_TRUE(Create("C"));
  // Removing the middle entry shifts the later ones down by one and keeps their relative order.
  EXPECT_TRUE(Remove("Rectangle2"));
  EXPECT_EQ(FindEditor("Rectangle1"), 0);
  EXPECT_EQ(FindEditor("C"), 1);
  // Re-creation removes the old editor first, so the new one comes last.
  host.ObjectWindows["rectangle1"] = host.ObjectWindows["Rectangle1"];  // NeoBook finds objects in any Latin case
  // The old Rectangle1 at index 0 is removed, so C moves to 0 and the new editor is appended at 1.
  // The search with the other case still finds it, and the count stays 2.
  ASSERT_TRUE(Create("rectangle1"));
  EXPECT_EQ(FindEditor("C"), 0);
  EXPECT_EQ(FindEditor("Rectangle1"), 1);
  EXPECT_EQ(AttachedEditors()->size(), 2u);
}

// The old editor goes (its variable emptied) even when the new one then fails,
// and a failed creation leaves nothing registered.
TEST_F(Registry, RecreationRemovesTheOldEditorEvenWhenTheNewCreationFails) {
  // Three ways the second creation fails: the object has gone, the rows text is not an integer, or
  // the rows value is out of range.
  struct Case {
    const char* Rows;
    bool ObjectGone;
    std::string Error;
  } cases[] = {
      {"16", true, NoSuchObjectMessage("Rectangle1")},
      {"abc", false, "'abc' is not a valid integer value"},
      {"0", false, "Invalid bytes per line argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rows);
    // The object window is restored on each round because the first case erases it.
    host.ObjectWindows["Rectangle1"] = testing::HandleText(testing::ObjectHandle(0));
    ASSERT_TRUE(Create("Rectangle1", "16", "4", "-1", "[Old]"));
    // The old variable gets a value so that its emptying on removal can be seen.
    host.Variables["[Old]"] = "0x10";
    host.Sets.clear();
    if (c.ObjectGone) host.ObjectWindows.erase("Rectangle1");
    EXPECT_FALSE(Create("Rectangle1", c.Rows, "4", "-1", "[New]"));
    EXPECT_EQ(LastError(), c.Error);
    EXPECT_EQ(host.Variables["[Old]"], "");
    EXPECT_EQ(FindEditor("Rectangle1"), -1);
    EXPECT_TRUE(AttachedEditors()->empty());
  }
}

// "$", "x", "X", "0x" and "0X" all mark hex, leading spaces and "+" are accepted, and the whole
// int32 range parses. For example, "X1F" gives 31 and "$10" gives 16.
TEST_F(Registry, NumbersAreIntegerParameterTextInEveryForm) {
  struct Case {
    const char* Rows;
    const char* Columns;
    const char* Gutter;
    int32_t WantRows, WantColumns, WantGutter;
  } cases[] = {
      {"16", "4", "-1", 16, 4, -1},     {"  $10", "x2", "X1F", 16, 2, 31},
      {"0x8", "0X4", "+0", 8, 4, 0},    {"256", "256", "2147483647", 256, 256, 2147483647},
      {"1", "1", "-2147483648", 1, 1, INT32_MIN},
  };
  // Each Create on the same name replaces the previous editor, so the cases do not pile up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rows);
    ASSERT_TRUE(Create("Rectangle1", c.Rows, c.Columns, c.Gutter)) << LastError();
    TamloEditor* editor = EditorOf("Rectangle1");
    EXPECT_EQ(editor->BytesPerRow(), c.WantRows);
    EXPECT_EQ(editor->BytesPerColumn(), c.WantColumns);
    EXPECT_EQ(editor->GutterWidth(), c.WantGutter);
  }
}

// Rows and columns must lie between 1 and 256. "2147483648" is one past INT32_MAX and fails as a
// number, and so do an empty text, a fraction and trailing spaces. A failure registers nothing.
TEST_F(Registry, BadNumbersFailWithTheirOwnText) {
  struct Case {
    const char* Rows;
    const char* Columns;
    const char* Gutter;
    const char* Error;
  } cases[] = {
      {"257", "4", "-1", "Invalid bytes per line argument"},
      {"-1", "4", "-1", "Invalid bytes per line argument"},
      {"16", "0", "-1", "Invalid bytes per column argument"},
      {"16", "257", "-1", "Invalid bytes per column argument"},
      {"2147483648", "4", "-1", "'2147483648' is not a valid integer value"},
      {"", "4", "-1", "'' is not a valid integer value"},
      {"16", "4", "1.5", "'1.5' is not a valid integer value"},
      {"16 ", "4", "-1", "'16 ' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Error);
    EXPECT_FALSE(Create("Rectangle1", c.Rows, c.Columns, c.Gutter));
    EXPECT_EQ(LastError(), c.Error);
    EXPECT_EQ(FindEditor("Rectangle1"), -1);
  }
}

TEST_F(Registry, AnOldHostOrAnUnknownObjectIsRefusedWithItsText) {
  host.AnswersVersion = false;
  EXPECT_FALSE(Create("Rectangle1"));
  EXPECT_EQ(LastError(), HostTooOldMessage());
  EXPECT_EQ(FromWindows1251(LastError()),
            "Для этой функции требуется версия NeoBook 4.0.9 или выше.");
  host.AnswersVersion = true;
  EXPECT_FALSE(Create("Rectangle9"));
  EXPECT_EQ(FromWindows1251(LastError()), "Объект с именем Rectangle9 не существует.");
  // An empty name is checked against the host like any other and is reported as an unknown object.
  EXPECT_FALSE(Create(""));
  EXPECT_EQ(FromWindows1251(LastError()), "Объект с именем  не существует.");
  // A host that never handed over its request callback is an old host.
  HostInterfaceRequest = nullptr;
  EXPECT_FALSE(Create("Rectangle1"));
  EXPECT_EQ(LastError(), HostTooOldMessage());
  // The registry may not exist yet here, so a null one counts as empty.
  EXPECT_EQ(AttachedEditors() ? AttachedEditors()->size() : 0u, 0u);
}

// The host's answer for the object window is parsed as an integer, and a non-integer answer fails
// the creation with the integer text. An unknown object's window is 0.
TEST_F(Registry, AnObjectWindowAnswerThatIsNoIntegerFailsTheCreation) {
  host.ObjectWindows["Rectangle1"] = "window";
  EXPECT_FALSE(Create("Rectangle1"));
  EXPECT_EQ(LastError(), "'window' is not a valid integer value");
  EXPECT_EQ(QueryObjectWindow("Rectangle2"), testing::ObjectHandle(1));
  EXPECT_EQ(QueryObjectWindow("nothing"), 0u);
}

// Each probe through the callback counts as one host request, so two probes make 2. With no
// callback the probe answers false without asking the host.
TEST_F(Registry, TheVersionProbeAsksWithANullSlot) {
  EXPECT_TRUE(CheckHostVersion());
  host.AnswersVersion = false;
  EXPECT_FALSE(CheckHostVersion());
  EXPECT_EQ(host.Requests, 2);
  HostInterfaceRequest = nullptr;
  EXPECT_FALSE(CheckHostVersion());
  EXPECT_EQ(host.Requests, 2);
}

// The click writes the caret's offset text, trimmed, also into a variable with
// an empty name.
TEST_F(Registry, AClickWritesTheTrimmedCaretOffsetIntoThePositionVariable) {
  for (const char* variable : {"[Pos]", ""}) {
    SCOPED_TRACE(variable);
    ASSERT_TRUE(Create("Rectangle1", "16", "4", "-1", variable));
    TamloEditor& editor = *EditorOf("Rectangle1");
    std::vector<uint8_t> bytes(40, 0xAA);
    editor.InsertBuffer(bytes.data(), 40, 0);
    editor.SetOffsetFormat("4!10: |h\t");
    editor.MoveCaretToPosition(26, false);
    host.Sets.clear();
    editor.Click();
    // Caret 26 is hex 1A, so this format writes "001Ah". The surrounding whitespace is trimmed
    // before it is written.
    EXPECT_EQ(host.Sets, (decltype(host.Sets){{variable, "001Ah"}}));
    // The append position is clamped to the last byte.
    editor.SetOffsetFormat("");
    editor.MoveCaretToPosition(40, false);
    editor.Click();
    EXPECT_EQ(host.Sets.back(), std::make_pair(std::string(variable), std::string("27")));
  }
}

// HostControl answers 0 to every message. kHostDisable disables the editor, kHostEnable enables
// it, and any other message leaves the state alone.
TEST_F(Registry, TheHostControlMessageEnablesDisablesAndAnswersZero) {
  ASSERT_TRUE(Create("Rectangle1"));
  TamloEditor& editor = *EditorOf("Rectangle1");
  EXPECT_EQ(editor.HostControl(0, kHostDisable), 0);
  EXPECT_FALSE(editor.Enabled());
  EXPECT_EQ(editor.HostControl(0, kHostEnable), 0);
  EXPECT_TRUE(editor.Enabled());
  for (intptr_t other : {0, 3, 5, 6, 9, -1}) EXPECT_EQ(editor.HostControl(0, other), 0);
  EXPECT_TRUE(editor.Enabled());
}

}  // namespace
}  // namespace ostrel
