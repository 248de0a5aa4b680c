// Finding bytes or text and going to an offset. Both only select and move the
// caret; the data, the undo history and Modified stay as they are.
#include <algorithm>
#include <optional>

#include "hexeditor_ex/hex_editor_ex.h"
#include "hexeditor_ex/offset_input.h"
#include "platform/system_services.h"
#include "vcl/exceptions.h"

namespace ostrel {

namespace {

// Selections up to this many bytes fill the Find dialog's field.
constexpr int32_t kShortSelection = 64;
constexpr int kEscapeKey = 0x1B;

std::string HexPairs(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

}  // namespace

const TFindTexts& THexEditorEx::FindTexts() {
  return FindServices().RussianUi() ? kRussianFindTexts : kEnglishFindTexts;
}

int32_t THexEditorEx::CaretPlace() {
  return std::clamp(PositionAtCell(Col(), Row()), 0, DataSize());
}

TFindFields THexEditorEx::FindDialogFields() {
  const bool inChar = InCharPane();
  TFindFields fields = lastSearch_;
  if (SelCount() > 0 && SelCount() <= kShortSelection) {
    std::vector<uint8_t> bytes(static_cast<size_t>(SelCount()));
    ReadBytes(bytes.data(), SelFirst(), SelCount());
    std::string shown;
    for (uint8_t b : bytes) shown += static_cast<char>(ByteToChar(b));
    // Without a mask character control bytes show as control characters, which
    // a field cannot show: such a selection goes in as hex.
    const bool asText = inChar && std::none_of(shown.begin(), shown.end(), [](char c) {
                          return static_cast<uint8_t>(c) < 0x20;
                        });
    fields.Kind = asText ? TSearchKind::Text : TSearchKind::Hex;
    fields.Text = asText ? FindServices().FromAnsi(shown) : HexPairs(bytes);
  } else if (!hasLastSearch_) {
    fields.Kind = inChar ? TSearchKind::Text : TSearchKind::Hex;
  }
  return fields;
}

TFindReport THexEditorEx::FindFromFields(const TFindFields& fields, TSearchDirection direction) {
  const TFindTexts& texts = FindTexts();
  TFindReport report;
  TPatternParse parse;
  if (fields.Kind == TSearchKind::Hex) {
    parse = ParseHexPattern(fields.Text);
  } else {
    std::string ansi;
    if (!FindServices().ToAnsi(fields.Text, ansi)) {
      report.Message = texts.NotInCodePage;
    } else {
      uint8_t shown[256];
      for (int b = 0; b < 256; ++b) shown[b] = ByteToChar(static_cast<uint8_t>(b));
      parse = TextPattern(ansi, fields.MatchCase, shown, FindServices().UpperCase());
    }
  }
  if (report.Message.empty()) {
    switch (parse.Error) {
      case TPatternError::None: break;
      case TPatternError::Empty: report.Message = texts.Empty; break;
      case TPatternError::OddDigit: report.Message = texts.OddDigit; break;
      case TPatternError::NotHex: report.Message = Format(texts.NotHex, parse.Offending); break;
      case TPatternError::TooLong: report.Message = texts.TooLong; break;
    }
  }
  if (!report.Message.empty()) {
    FindServices().FindReported(*this, report);
    return report;
  }
  hasLastSearch_ = true;
  lastSearch_ = fields;
  return Search(parse.Pattern, direction);
}

TFindReport THexEditorEx::FindAgain(TSearchDirection direction) {
  if (!hasLastSearch_) {
    FindServices().ShowFindDialog(*this, FindDialogFields());
    return {};
  }
  // The keys give the direction of this search only; the dialog keeps its own.
  return FindFromFields(TFindFields(lastSearch_), direction);
}

TFindReport THexEditorEx::Search(const TSearchPattern& pattern, TSearchDirection direction) {
  const TFindTexts& texts = FindTexts();
  const bool inChar = InCharPane();
  const int32_t caret = CaretPlace();
  // Down from just after the start of the selection (or of the last match, which
  // a key may have deselected), so that overlapping matches are found too; up
  // from before it.
  int32_t start = SelCount() > 0 ? SelFirst() : caret;
  if (direction == TSearchDirection::Down && (SelCount() > 0 || caret == lastMatch_)) ++start;

  // Past the first piece the search shows the hourglass and stops on Escape.
  std::optional<BusyCursor> busy;
  auto keepGoing = [&] {
    if (!busy) busy.emplace(*this);
    return !platform::System().KeyDownNow(kEscapeKey);
  };
  const TByteMatcher matcher(pattern, DataPointer(), static_cast<size_t>(DataSize()));
  const TSearchOutcome outcome =
      SearchBytes(matcher, DataPointer(), static_cast<size_t>(DataSize()),
                  static_cast<size_t>(start), direction, keepGoing);
  busy.reset();

  TFindReport report;
  switch (outcome.Status) {
    case TSearchStatus::Found: {
      const auto position = static_cast<int32_t>(outcome.Position);
      SelectMatch(position, static_cast<int32_t>(pattern.size()), inChar);
      const std::string offset = FormatAnyOffset(position);
      const char* message = !outcome.Wrapped ? texts.Found
                            : direction == TSearchDirection::Down ? texts.WrappedDown
                                                                  : texts.WrappedUp;
      report = {true, Format(message, offset)};
      break;
    }
    case TSearchStatus::NotFound:
      FindServices().Beep();
      report.Message = texts.NotFound;
      break;
    case TSearchStatus::Stopped:
      report.Message = texts.Stopped;
      break;
  }
  FindServices().FindReported(*this, report);
  return report;
}

void THexEditorEx::SelectMatch(int32_t position, int32_t length, bool inChar) {
  ResetSelection(true);
  // The end first, then the start, so that a match shorter than the view shows
  // whole and its start shows in any case.
  ClampInView(CellAtPosition(position + length - 1, inChar));
  MoveCaretToPosition(position, inChar);
  SelectRange(position + length - 1, position);
  lastMatch_ = position;
}

platform::Rect THexEditorEx::SelectionBox() {
  if (SelCount() <= 0) return {};
  const bool inChar = InCharPane();
  const int32_t firstCol = inChar ? HexColumnCount() + 3 : 2;
  const int32_t lastCol = inChar ? ColCount() - 1 : HexColumnCount() + 1;
  return BoxRect(firstCol, RowOfPosition(SelFirst()), lastCol, RowOfPosition(SelLast()));
}

std::string THexEditorEx::GoToFieldText() {
  const int32_t caret = CaretPlace();
  // Without a format the column shows nothing; plain digits would read as decimal.
  if (OffsetFormat().empty()) return "0x" + NumberToDigits(static_cast<uint32_t>(caret), 16);
  return FormatOffset(static_cast<uint32_t>(caret));
}

TFindReport THexEditorEx::GoToText(std::string_view text) {
  const TFindTexts& texts = FindTexts();
  const int64_t lastAllowed = InsertMode() ? DataSize() : int64_t{DataSize()} - 1;
  if (lastAllowed < 0) return {false, texts.NoData};
  const TOffsetInput input = ReadOffsetInput(text, OffsetFormatRecord(), CaretPlace(), lastAllowed);
  switch (input.Error) {
    case TOffsetInputError::None: break;
    case TOffsetInputError::Empty: return {false, texts.OffsetEmpty};
    case TOffsetInputError::Unreadable: return {false, Format(texts.OffsetUnreadable, std::string(text))};
    case TOffsetInputError::OutOfRange:
      return {false, Format(texts.OffsetOutOfRange, std::string(text), FormatAnyOffset(0),
                            FormatAnyOffset(static_cast<int32_t>(lastAllowed)))};
  }
  const bool inChar = InCharPane();
  ResetSelection(true);
  MoveCaretToPosition(static_cast<int32_t>(input.Position), inChar);
  return {true, {}};
}

}  // namespace ostrel
