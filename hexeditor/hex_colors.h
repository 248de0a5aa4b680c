// THexColors: the editor's eleven colours, each repainting its owner when changed.
#pragma once
#include "platform/types.h"
#include "vcl/object.h"

namespace ostrel {

class TCustomHexEditor;

// Colour values of the component library used as defaults.
inline constexpr platform::Color clBlack = 0x00000000u;
inline constexpr platform::Color clMaroon = 0x00000080u;
inline constexpr platform::Color clNavy = 0x00800000u;
inline constexpr platform::Color clBlue = 0x00FF0000u;
inline constexpr platform::Color clRed = 0x000000FFu;
inline constexpr platform::Color clYellow = 0x0000FFFFu;
inline constexpr platform::Color clSilver = 0x00C0C0C0u;
inline constexpr platform::Color clWhite = 0x00FFFFFFu;
inline constexpr platform::Color clWindow = 0xFF000005u;
inline constexpr platform::Color clWindowText = 0xFF000008u;
inline constexpr platform::Color clBtnFace = 0xFF00000Fu;
inline constexpr platform::Color clBtnShadow = 0xFF000010u;
inline constexpr platform::Color clBtnHighlight = 0xFF000014u;

// The RGB value (0x00BBGGRR) of a colour, system colours resolved.
platform::Color ColorToRGB(platform::Color c);
// The colour with all 24 bits of its RGB value inverted.
platform::Color InvertColor(platform::Color c);
// The grey of the colour's brightness: L = (74 R + 146 G + 36 B) / 256 in all three.
platform::Color GrayColor(platform::Color c);

class THexColors : public TPersistent {
 public:
  using Color = platform::Color;
  // `owner` may be null; it is repainted after every change and its Color follows
  // Background.
  explicit THexColors(TCustomHexEditor* owner);

  Color Offset() const { return offset_; }
  void SetOffset(Color value) { Set(offset_, value); }
  Color OddColumn() const { return oddColumn_; }
  void SetOddColumn(Color value) { Set(oddColumn_, value); }
  Color EvenColumn() const { return evenColumn_; }
  void SetEvenColumn(Color value) { Set(evenColumn_, value); }
  Color CursorFrame() const { return cursorFrame_; }
  void SetCursorFrame(Color value) { Set(cursorFrame_, value); }
  Color Background() const { return background_; }
  void SetBackground(Color value);
  Color ChangedText() const { return changedText_; }
  void SetChangedText(Color value) { Set(changedText_, value); }
  Color ChangedBackground() const { return changedBackground_; }
  void SetChangedBackground(Color value) { Set(changedBackground_, value); }
  Color CurrentOffsetBackground() const { return currentOffsetBackground_; }
  void SetCurrentOffsetBackground(Color value) { Set(currentOffsetBackground_, value); }
  Color OffsetBackGround() const { return offsetBackGround_; }
  void SetOffsetBackGround(Color value) { Set(offsetBackGround_, value); }
  Color CurrentOffset() const { return currentOffset_; }
  void SetCurrentOffset(Color value) { Set(currentOffset_, value); }
  Color Grid() const { return grid_; }
  void SetGrid(Color value) { Set(grid_, value); }

  // Copies the colours of another THexColors through the setters; any other source
  // is ignored.
  void AssignColors(const TPersistent* source);
  void Assign(const TPersistent* source) override { AssignColors(source); }

 private:
  void Set(Color& field, Color value);
  void Changed();

  TCustomHexEditor* owner_;
  Color offset_ = clBlack;
  Color oddColumn_ = clBlue;
  Color evenColumn_ = clNavy;
  Color cursorFrame_ = clNavy;
  Color background_ = clWindow;
  Color changedText_ = clMaroon;
  Color changedBackground_ = 0x00A8FFFFu;
  Color currentOffsetBackground_ = clBtnShadow;
  Color offsetBackGround_ = clBtnFace;
  Color currentOffset_ = clBtnHighlight;
  Color grid_ = clBtnFace;
};

}  // namespace ostrel
