// TFormatEnum: the formats a foreign data object offers for reading, listed once
// in its own order with its own descriptions; and TOleDataOffer, which lets the
// editor's paste and drop logic read such an object.
#pragma once
#include <objidl.h>

#include <string>
#include <vector>

#include "hexeditor_ex/data_exchange.h"

namespace ostrel::win32 {

class TFormatEnum {
 public:
  // Asks the object for its reading formats; a failing enumeration leaves the
  // list empty.
  explicit TFormatEnum(IDataObject* object);
  ~TFormatEnum();
  TFormatEnum(const TFormatEnum&) = delete;
  TFormatEnum& operator=(const TFormatEnum&) = delete;

  bool HasFormat(TClipFormat format) const { return Find(format) != nullptr; }
  // The object's description of the format (the first listed), or null.
  const FORMATETC* Find(TClipFormat format) const;
  const std::vector<FORMATETC>& Formats() const { return formats_; }

  // A list is read no further than this: no program offers that many formats,
  // and one whose list never ends would otherwise take all the memory.
  static constexpr size_t kMaxFormats = 1024;

 private:
  std::vector<FORMATETC> formats_;  // target devices owned, freed with the list
};

class TOleDataOffer : public TDataOffer {
 public:
  // Takes a reference of its own on `object`.
  explicit TOleDataOffer(IDataObject* object);
  ~TOleDataOffer() override;

  bool Offers(TClipFormat format) override { return formats_.HasFormat(format); }
  // Fetches the format with the object's own description and converts it
  // (MediumToBytes); the medium is released also when converting raises.
  void FetchBytes(TClipFormat format, TMemoryStream& bytes) override;
  // The names of the file list, each at most 260 characters.
  std::vector<std::string> FetchFileNames() override;

 private:
  IDataObject* object_;
  TFormatEnum formats_;
};

}  // namespace ostrel::win32
