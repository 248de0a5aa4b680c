// The actions the plug-in offers NeoBook, in registration order, with the group
// captions between them. The host registration, the About box and the property
// forms all read this one table.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace ostrel {

// Type codes of action parameters as the host knows them.
enum ParameterType : uint8_t {
  kParameterNone = 0,      // alone in the type array of a group caption
  kParameterText = 1,      // the text is the value
  kParameterVariable = 6,  // the text names a NeoBook variable
};

// Action numbers; 0 marks a group caption.
enum ActionNumber : int32_t {
  kGroupCaption = 0,
  kTamloCreate = 1,
  kTamloRemove = 2,
  kTamloLoad = 3,
  kTamloSave = 4,
  kTamloConfigure = 5,
  kTamloGetSettings = 6,
  kTamloFileToHex = 7,
  kTamloToFile = 8,
  kTamloUndo = 9,
  kTamloRedo = 10,
  kTamloFileToHexVar = 11,
  kTamloVarToFile = 12,
};
inline constexpr int32_t kHighestActionNumber = 12;

struct CatalogueEntry {
  int32_t Number;
  std::string_view Name;  // UTF-8; ToWindows1251 gives the host's bytes
  std::string_view Hint;  // UTF-8; empty for a group caption
  std::span<const uint8_t> Types;  // may hold more bytes than there are parameters
  int32_t ParameterCount;

  int32_t HighestIndex() const { return static_cast<int32_t>(Types.size()) - 1; }
};

// All fourteen entries in the order the host receives them.
std::span<const CatalogueEntry> ActionCatalogue();

// The entry of action 1..12, or null for any other number.
const CatalogueEntry* FindAction(int32_t number);

// Hands the catalogue to the host, one HostAddAction call per entry, texts in
// Windows-1251 that stay valid while the module is loaded. Does nothing while the
// host has not handed the callback over.
void RegisterActions();

// The title, author and hint the plug-in gives NeoBook (UTF-8).
inline constexpr std::string_view kPlugInTitle = "TamloEdit";
inline constexpr std::string_view kPlugInAuthor = "Ostrel Project";
inline constexpr std::string_view kPlugInHint =
    "Создание Hex редактора с возможностью редактирования данных.";

}  // namespace ostrel
