// What the Find and Go to dialogs say, in English and in Russian (UTF-8): the
// reader sees the language of the system's user interface.
#pragma once

namespace ostrel {

struct TFindTexts {
  // The Find dialog.
  const char* FindCaption;
  const char* FindWhat;
  const char* Kind;
  const char* Hex;
  const char* Text;
  const char* MatchCase;
  const char* Direction;
  const char* Up;
  const char* Down;
  const char* FindNext;
  const char* Close;
  // The Go to dialog.
  const char* GoToCaption;
  const char* Offset;
  const char* OffsetHint;
  const char* Ok;
  const char* Cancel;
  // Messages in the dialogs; %s as each says.
  const char* Empty;
  const char* OddDigit;
  const char* NotHex;  // %s: the character
  const char* TooLong;
  const char* NotInCodePage;
  const char* NotFound;
  const char* Found;        // %s: the offset
  const char* WrappedDown;  // %s: the offset
  const char* WrappedUp;    // %s: the offset
  const char* Stopped;
  const char* OffsetEmpty;
  const char* OffsetUnreadable;  // %s: what was typed
  const char* OffsetOutOfRange;  // %s: what was typed, the first and the last offset
  const char* NoData;
};

extern const TFindTexts kEnglishFindTexts;
extern const TFindTexts kRussianFindTexts;

}  // namespace ostrel
