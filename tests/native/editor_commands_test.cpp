// The six editor actions over a host of the test's own and real files: each
// action's main path, the missing editor, the nine settings both ways with their
// partial application, and undo and redo through actions.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "plugin/action_messages.h"
#include "plugin/editor_commands.h"
#include "plugin/editor_registry.h"
#include "tests/native/plugin_host_fixture.h"
#include "tests/shared/temp_folders.h"

namespace ostrel {
namespace {

using testing::PluginHostTest;
using testing_files::JoinPath;

// Each test starts with its own temporary folder and one editor created on the object
// "Rectangle1". editor_ keeps that editor. The helpers build the parameter arrays the actions
// take, and the object name always comes first.
class EditorCommands : public PluginHostTest {
 protected:
  // The base SetUp runs first so the host exists before Create. If Create fails, the ASSERT ends
  // the test there and editor_ stays null.
  void SetUp() override {
    PluginHostTest::SetUp();
    dir_ = testing_files::MakeTempDir("editor_commands");
    ASSERT_TRUE(Create("Rectangle1"));
    editor_ = EditorOf("Rectangle1");
  }
  void TearDown() override {
    PluginHostTest::TearDown();
    testing_files::RemoveTempDir(dir_);
  }

  std::string Path(const char* name) const { return JoinPath(dir_, name); }
  // The file is opened in binary mode so the bytes land unchanged. The temporary stream is flushed
  // and closed at the end of the statement, so a Load that follows sees the content.
  static void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  // Reads the whole file as bytes. A missing file gives an empty string, because the unopened
  // stream yields nothing.
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // TamloLoad and TamloSave each take two parameters: the object name, then the file path.
  bool Load(const std::string& file) {
    const char* const p[] = {"Rectangle1", file.c_str()};
    return Run(TamloLoad, p);
  }
  bool Save(const std::string& file) {
    const char* const p[] = {"Rectangle1", file.c_str()};
    return Run(TamloSave, p);
  }
  // TamloConfigure takes ten parameters: the object name followed by the nine settings in their
  // fixed order.
  bool Configure(const char* const (&settings)[9], const char* name = "Rectangle1") {
    const char* const p[] = {name,        settings[0], settings[1], settings[2], settings[3],
                             settings[4], settings[5], settings[6], settings[7], settings[8]};
    return Run(TamloConfigure, p);
  }
  // The nine parameters after the name are host variable names, [1] to [9]. The action writes each
  // setting's text into them, and Settings() reads them back in the same order.
  bool GetSettings(const char* name = "Rectangle1") {
    const char* const p[] = {name, "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]"};
    return Run(TamloGetSettings, p);
  }
  std::vector<std::string> Settings() {
    std::vector<std::string> texts;
    for (const char* name : {"[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]"})
      texts.push_back(host.Variables[name]);
    return texts;
  }
  // Inserts one byte at offset DataSize(), which appends it. The tests use this as an undoable
  // edit that changes the size by one.
  void Type(uint8_t byte) { editor_->InsertBuffer(&byte, 1, editor_->DataSize()); }

  std::string dir_;
  TamloEditor* editor_ = nullptr;
};

// Rectangle2 has no editor, so each of the six actions must fail.
TEST_F(EditorCommands, EveryActionWithoutAnEditorReportsTheMissingEditor) {
  const std::string error = NoEditorMessage("Rectangle2");
  const char* const one[] = {"Rectangle2"};
  const char* const two[] = {"Rectangle2", "x.bin"};
  const char* const ten[] = {"Rectangle2", "16", "4", "-1", "clRed", "clRed",
                             "clRed",      "clRed", "Arial", "10"};
  // The results are gathered in the initializer, so all six actions run in the listed order before
  // any check.
  struct Case {
    const char* Name;
    bool Result;
  } results[] = {
      {"TamloLoad", Run(TamloLoad, two)},           {"TamloSave", Run(TamloSave, two)},
      {"TamloUndo", Run(TamloUndo, one)},           {"TamloRedo", Run(TamloRedo, one)},
      {"TamloConfigure", Run(TamloConfigure, ten)}, {"TamloGetSettings", GetSettings("Rectangle2")},
  };
  for (const Case& c : results) EXPECT_FALSE(c.Result) << c.Name;
  // Only writes to [LastError] are counted, and each one must carry the missing-editor text for
  // Rectangle2.
  size_t errors = 0;
  for (const auto& [name, value] : host.Sets) {
    if (name != "[LastError]") continue;
    EXPECT_EQ(value, error);
    ++errors;
  }
  // Exactly one error per action. Together with the total of six, this means no other variable was
  // written.
  EXPECT_EQ(errors, 6u);
  EXPECT_EQ(host.Sets.size(), 6u);  // and no setting variable was written
}

// Saving over the loaded file keeps its earlier content as name.bak and clears Modified. Saving
// under another name makes no backup.
TEST_F(EditorCommands, LoadEditUndoRedoAndSaveOverTheFileKeepsABackup) {
  Write(Path("data.bin"), "ABC");
  ASSERT_TRUE(Load(Path("data.bin"))) << LastError();
  EXPECT_EQ(editor_->DataSize(), 3);
  Type('D');
  const char* const object[] = {"Rectangle1"};
  // Undo removes the typed byte (size 4 back to 3), and Redo puts it back (size 4).
  EXPECT_TRUE(Run(TamloUndo, object));
  EXPECT_EQ(editor_->DataSize(), 3);
  EXPECT_TRUE(Run(TamloRedo, object));
  EXPECT_EQ(editor_->DataSize(), 4);
  ASSERT_TRUE(Save(Path("data.bin"))) << LastError();
  EXPECT_EQ(Read(Path("data.bin")), "ABCD");
  // The backup holds "ABC", the content loaded from disk, not anything typed since.
  EXPECT_EQ(Read(Path("data.bin.bak")), "ABC");
  EXPECT_FALSE(editor_->Modified());
  // Saved under another name: no backup of that one.
  Type('E');
  ASSERT_TRUE(Save(Path("other.bin")));
  EXPECT_EQ(Read(Path("other.bin")), "ABCDE");
  // A stream that cannot open reports not good, so this checks that no backup file exists.
  EXPECT_FALSE(std::ifstream(Path("other.bin.bak")).good());
}

// After ResetUndo there is nothing to undo or redo, yet both actions still answer true. The
// lower-case name shows that the lookup ignores Latin case.
TEST_F(EditorCommands, UndoAndRedoWithNothingToDoAnswerTrueAndChangeNothing) {
  Type('A');
  editor_->ResetUndo();
  const char* const object[] = {"rectangle1"};
  EXPECT_TRUE(Run(TamloUndo, object));
  EXPECT_TRUE(Run(TamloRedo, object));
  EXPECT_EQ(editor_->DataSize(), 1);
  EXPECT_EQ(editor_->Data(0), 'A');
}

TEST_F(EditorCommands, AFailedLoadLeavesTheEditorAsItWasAndUsable) {
  Write(Path("data.bin"), "XY");
  ASSERT_TRUE(Load(Path("data.bin")));
  // Three failing loads: a file that does not exist, a folder, and an empty path.
  for (const std::string& bad : {Path("missing.bin"), dir_, std::string()}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Load(bad));
    // rfind from position 0 can only match at the start, so a result of 0 means the message begins
    // with this prefix. The system reason that follows it varies.
    EXPECT_EQ(LastError().rfind("Cannot open " + bad + ".\r\n(", 0), 0u) << LastError();
    // A failed load keeps the two loaded bytes and the file name "data.bin".
    EXPECT_EQ(editor_->DataSize(), 2);
    EXPECT_EQ(editor_->FileName(), Path("data.bin"));
  }
  Type('Z');
  // The document's file is still data.bin, and it may still be saved over (the
  // previous contents become the backup).
  ASSERT_TRUE(Save(Path("data.bin")));
  // "XY" plus the typed "Z". The backup is still the content from before this save.
  EXPECT_EQ(Read(Path("data.bin")), "XYZ");
  EXPECT_EQ(Read(Path("data.bin.bak")), "XY");
}

// Texts that are already in canonical form come back unchanged from GetSettings.
TEST_F(EditorCommands, ConfigureThenGetSettingsGivesBackTheWrittenTexts) {
  const char* const written[9] = {"8",         "2",         "40",      "clRed", "$00563412",
                                  "clBtnFace", "$00ABCDEF", "Arial",   "14"};
  ASSERT_TRUE(Configure(written)) << LastError();
  ASSERT_TRUE(GetSettings());
  EXPECT_EQ(Settings(), std::vector<std::string>(std::begin(written), std::end(written)));
  // Other forms read the same values and are written back canonically.
  const char* const other[9] = {"$10", "x4", "-1", "CLRED", "255", "clnone", "$FF00000F",
                                "Courier New", "0x0B"};
  // "$10" and "0x0B" are hex and give 16 and 11, and "CLRED" matches clRed whatever its case.
  // "255" is the same value as clRed, so it is written back as clRed.
  ASSERT_TRUE(Configure(other)) << LastError();
  ASSERT_TRUE(GetSettings());
  EXPECT_EQ(Settings(), (std::vector<std::string>{"16", "4", "-1", "clRed", "clRed", "clNone",
                                                  "clBtnFace", "Courier New", "11"}));
  THexColors& colors = editor_->Colors();
  // 0x000000FF is the value "255" produced in the second call, and GetSettings names it clRed.
  EXPECT_EQ(colors.CurrentOffset(), 0x000000FFu);
  EXPECT_EQ(colors.OddColumn(), 0x1FFFFFFFu);
}

// Configure switches the ruler, grid lines and 3D gutter on, read-only view off and insert mode
// on. It overrides whatever state was set here beforehand.
TEST_F(EditorCommands, ConfigureSetsTheFixedAppearanceFirst) {
  editor_->SetShowRuler(false);
  editor_->SetDrawGridLines(false);
  editor_->SetReadOnlyView(true);
  editor_->SetInsertMode(false);
  const char* const settings[9] = {"16", "4", "-1", "clRed", "clRed", "clRed", "clRed", "Arial",
                                   "10"};
  ASSERT_TRUE(Configure(settings));
  EXPECT_TRUE(editor_->ShowRuler());
  EXPECT_TRUE(editor_->DrawGridLines());
  EXPECT_TRUE(editor_->DrawGutter3D());
  EXPECT_FALSE(editor_->ReadOnlyView());
  EXPECT_TRUE(editor_->InsertMode());
}

// A failure stops where it happens: what came before it stays applied.
TEST_F(EditorCommands, ConfigureKeepsTheSettingsAppliedBeforeAFailure) {
  // The fifth setting fails. The first four (8, 2, 50, clRed) stay applied, and the fifth colour
  // and the font are left untouched.
  const char* const colourFails[9] = {"8", "2", "50", "clRed", "red", "clRed", "clRed", "Arial",
                                      "10"};
  EXPECT_FALSE(Configure(colourFails));
  EXPECT_EQ(LastError(), "'red' is not a valid integer value");
  EXPECT_EQ(editor_->BytesPerRow(), 8);
  EXPECT_EQ(editor_->BytesPerColumn(), 2);
  EXPECT_EQ(editor_->GutterWidth(), 50);
  EXPECT_EQ(editor_->Colors().CurrentOffset(), 0x000000FFu);
  EXPECT_NE(editor_->Colors().CurrentOffsetBackground(), 0x000000FFu);
  EXPECT_NE(editor_->Font().Name(), "Arial");

  // This call fails on its first setting, so none of it applies. Rows stay 8 and the colour stays
  // red from the previous call, although clBlue was asked for.
  const char* const rowsFail[9] = {"257", "4", "-1", "clBlue", "clBlue", "clBlue", "clBlue",
                                   "Arial", "10"};
  EXPECT_FALSE(Configure(rowsFail));
  EXPECT_EQ(LastError(), "Invalid bytes per line argument");
  EXPECT_EQ(editor_->BytesPerRow(), 8);
  EXPECT_EQ(editor_->Colors().CurrentOffset(), 0x000000FFu);

  // This call fails on the ninth setting, the font size. By then the eighth, the font name Arial,
  // has already been applied.
  const char* const sizeFails[9] = {"16", "4", "-1", "clBlue", "clBlue", "clBlue", "clBlue",
                                    "Arial", "big"};
  EXPECT_FALSE(Configure(sizeFails));
  EXPECT_EQ(LastError(), "'big' is not a valid integer value");
  EXPECT_EQ(editor_->Font().Name(), "Arial");
}

TEST_F(EditorCommands, ConfigureAndGetSettingsNeedARecentHostAndTheObject) {
  const char* const settings[9] = {"16", "4", "-1", "clRed", "clRed", "clRed", "clRed", "Arial",
                                   "10"};
  // A host that does not answer the version probe is refused with the host-too-old text by both
  // actions.
  host.AnswersVersion = false;
  EXPECT_FALSE(Configure(settings));
  EXPECT_EQ(LastError(), HostTooOldMessage());
  EXPECT_FALSE(GetSettings());
  EXPECT_EQ(LastError(), HostTooOldMessage());
  host.AnswersVersion = true;
  host.ObjectWindows.erase("Rectangle1");  // the editor is there, the object is not
  EXPECT_FALSE(Configure(settings));
  EXPECT_EQ(LastError(), NoSuchObjectMessage("Rectangle1"));
  EXPECT_FALSE(GetSettings());
  EXPECT_EQ(LastError(), NoSuchObjectMessage("Rectangle1"));
  // Neither refused Configure changed the font.
  EXPECT_NE(editor_->Font().Name(), "Arial");
  // The refused GetSettings wrote no setting variable.
  EXPECT_EQ(host.Variables.count("[1]"), 0u);
}

// A colour equal to a named value is written as its name. Any other colour is written as "$" and
// eight hex digits.
TEST_F(EditorCommands, GetSettingsWritesColourNamesOrTheDollarForm) {
  editor_->Colors().SetCurrentOffset(0x000000FF);
  editor_->Colors().SetCurrentOffsetBackground(0x00563412);
  ASSERT_TRUE(GetSettings());
  EXPECT_EQ(host.Variables["[4]"], "clRed");
  EXPECT_EQ(host.Variables["[5]"], "$00563412");
  // The defaults of a new editor.
  EXPECT_EQ(Settings(), (std::vector<std::string>{"16", "4", "-1", "clRed", "$00563412", "clBlue",
                                                  "clNavy", "Courier New", "11"}));
  EXPECT_EQ(editor_->Colors().CurrentOffset(), 0x000000FFu);  // nothing changed
}

}  // namespace
}  // namespace ostrel
