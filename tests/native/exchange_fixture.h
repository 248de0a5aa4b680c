// Shared helpers for the tests of the extended editor's data exchange in the
// native build: an editor in a recording window over the in-process clipboard,
// and a foreign data object that offers what a test gives it.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hex_editor_fixture.h"
#include "hexeditor_ex/headless/headless_exchange.h"
#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel::testing {

// A foreign data object: formats in the order given, each fetched as its bytes.
class FakeOffer : public TDataOffer {
 public:
  std::vector<std::pair<TClipFormat, Bytes>> formats;
  std::vector<std::string> files;
  int fetches = 0;

  bool Offers(TClipFormat format) override {
    for (const auto& [f, bytes] : formats) {
      if (f == format) return true;
    }
    return !files.empty() && format == cfHDrop;
  }
  void FetchBytes(TClipFormat format, TMemoryStream& out) override {
    ++fetches;
    for (const auto& [f, bytes] : formats) {
      if (f != format) continue;
      if (!bytes.empty()) out.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
      return;
    }
  }
  std::vector<std::string> FetchFileNames() override { return files; }
};

inline Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes BytesOf(TMemoryStream& s) { return Bytes(s.Memory(), s.Memory() + s.Size()); }

class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Scripted().Reset();
    exchange().Reset();
    SetLastSelectedFormat(0);
    window.SetClientRect({0, 0, 800, 600});
    editor->AttachWindow(&window);
  }
  void TearDown() override {
    if (editor) editor->AttachWindow(nullptr);
    exchange().Reset();
  }

  static headless::THeadlessExchange& exchange() { return headless::HeadlessExchange(); }

  // What pasting the clipboard's editor format would give; empty without one.
  static Bytes ClipboardEditorBytes() {
    std::unique_ptr<TDataOffer> offer = exchange().ClipboardOffer();
    TMemoryStream bytes;
    if (offer) offer->FetchBytes(ClipFormats().CF_EDITOR, bytes);
    return BytesOf(bytes);
  }

  // Puts the foreign data on the clipboard.
  void OfferOnClipboard(const FakeOffer& offer) {
    exchange().SetForeignClipboard([offer] { return std::make_unique<FakeOffer>(offer); });
  }

  void Select(int32_t first, int32_t last) {
    editor->SetSelStart(first);
    editor->SetSelEnd(last);
  }

  platform::headless::RecordingWindow window;
  std::unique_ptr<THexEditorEx> editor = std::make_unique<THexEditorEx>();
};

}  // namespace ostrel::testing
