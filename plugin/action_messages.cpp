/*
 * Builds the failure texts of the editor actions from fixed UTF-8 phrases, each converted with
 * ToWindows1251, placed around the object name.
 */
#include "plugin/action_messages.h"

#include "plugin/windows1251.h"

namespace ostrel {

std::string HostTooOldMessage() {
  return ToWindows1251("Для этой функции требуется версия NeoBook 4.0.9 или выше.");
}

std::string NoSuchObjectMessage(std::string_view objectName) {
  return ToWindows1251("Объект с именем ") + std::string(objectName) +
         ToWindows1251(" не существует.");
}

std::string NoEditorMessage(std::string_view objectName) {
  // The closing full stop is plain ASCII, the same byte in both encodings, so it is appended
  // without conversion.
  return ToWindows1251("Не существует hex редактор в объекте с именем ") +
         std::string(objectName) + ".";
}

}  // namespace ostrel
