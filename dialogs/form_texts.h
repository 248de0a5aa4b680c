// Texts that recur on the property forms.
#pragma once
#include <string_view>

namespace ostrel::dialogs {

inline constexpr std::string_view kObjectLabel = "Объект Rectangle с Hex редактором:";
inline constexpr std::string_view kEditorExplanation =
    "В указанном объекте Rectangle уже должен быть создан HEX редактор.";
inline constexpr std::string_view kDesignCaption = "Action Properties";
// The picture beside an explanation, as a screen reader names it.
inline constexpr std::string_view kExplanationPictureName = "Пояснение";

}  // namespace ostrel::dialogs
