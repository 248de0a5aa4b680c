#include "plugin/catalogue.h"

#include <array>
#include <string>

#include "plugin/host_interface.h"
#include "plugin/windows1251.h"

namespace ostrel {

namespace {

constexpr uint8_t kGroupTypes[] = {0};
constexpr uint8_t kCreateTypes[] = {1, 1, 1, 1, 6};
constexpr uint8_t kObjectTypes[] = {1};
constexpr uint8_t kTwoTextTypes[] = {1, 1};
constexpr uint8_t kTextVariableTypes[] = {1, 6};
constexpr uint8_t kVariableTextTypes[] = {6, 1};
// The host has always been given eleven type bytes for these two ten-parameter
// actions; the last byte is not a parameter.
constexpr uint8_t kConfigureTypes[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr uint8_t kGetSettingsTypes[] = {1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};

constexpr std::array<CatalogueEntry, 14> kCatalogue = {{
    {kGroupCaption, "Общие функции:", "", kGroupTypes, 0},
    {kTamloCreate, "TamloCreate",
     "Прикрепить Hex редактор к объекту Rectangle и предоставить ряд команд для не "
     "визуального редактирования.",
     kCreateTypes, 5},
    {kTamloRemove, "TamloRemove", "Удалить ранее созданный Hex редактор из объекта Rectangle.",
     kObjectTypes, 1},
    {kTamloLoad, "TamloLoad", "Загрузить файл в Hex редактор для редактирования.", kTwoTextTypes,
     2},
    {kTamloSave, "TamloSave",
     "Сохранить шестнадцатеричные данные из Hex редактора в бинарный файл.", kTwoTextTypes, 2},
    {kTamloFileToHex, "TamloFileToHex",
     "Сохранить содержимое файла в виде шестнадцатеричных данных в текстовый файл для "
     "возможности редактирования с помощью команд типа FileRead, FileWrite и т.д. "
     "Оригинальный файл остается без изменений.",
     kTwoTextTypes, 2},
    {kTamloToFile, "TamloToFile",
     "Преобразовать текстовый файл с шестнадцатеричными данными (созданный с помощью "
     "команды TamloFileToHex) в исходный формат.",
     kTwoTextTypes, 2},
    {kTamloFileToHexVar, "TamloFileToHexVar",
     "Загрузить содержимое файла в переменную в виде шестнадцатеричных данных для "
     "возможности редактирования без создания временных файлов. В дальнейшем вы можете "
     "перекомпилировать/преобразовать содержимое переменной в бинарный файл с помощью "
     "команды \"TamloVarToFile\"",
     kTextVariableTypes, 2},
    {kTamloVarToFile, "TamloVarToFile",
     "Преобразовать шестнадцатеричные данные полученные в переменную с помощью команды "
     "\"TamloFileToHexVar\" в оригинальный формат файла.",
     kVariableTextTypes, 2},
    {kTamloUndo, "TamloUndo", "Отменить изменение в редакторе Hex.", kObjectTypes, 1},
    {kTamloRedo, "TamloRedo", "Вернуть ранее отмененные изменения в редакторе Hex.",
     kObjectTypes, 1},
    {kGroupCaption, "Графические функции:", "", kGroupTypes, 0},
    {kTamloConfigure, "TamloConfigure", "Настроить внешний вид редактора Hex.",
     kConfigureTypes, 10},
    {kTamloGetSettings, "TamloGetSettings",
     "Получить параметры Hex редактора и сохранить их в указанные переменные.",
     kGetSettingsTypes, 10},
}};

}  // namespace

std::span<const CatalogueEntry> ActionCatalogue() { return kCatalogue; }

const CatalogueEntry* FindAction(int32_t number) {
  if (number == kGroupCaption) return nullptr;
  for (const CatalogueEntry& entry : kCatalogue)
    if (entry.Number == number) return &entry;
  return nullptr;
}

void RegisterActions() {
  if (!HostAddAction) return;
  // The host is not bound to copy the names and hints: it may keep the pointers
  // it is given, as it may keep those of the type arrays. The texts are therefore
  // converted once and kept for as long as the module is loaded (never freed, so
  // nothing runs for them when the module is detached).
  struct HostTexts {
    std::string Name, Hint;
  };
  static const auto* const texts = [] {
    auto* converted = new std::array<HostTexts, kCatalogue.size()>();
    for (size_t i = 0; i < kCatalogue.size(); ++i)
      (*converted)[i] = {ToWindows1251(kCatalogue[i].Name), ToWindows1251(kCatalogue[i].Hint)};
    return converted;
  }();
  for (size_t i = 0; i < kCatalogue.size(); ++i) {
    const CatalogueEntry& entry = kCatalogue[i];
    HostAddAction(entry.Number, (*texts)[i].Name.c_str(), (*texts)[i].Hint.c_str(),
                  entry.ParameterCount, entry.HighestIndex(), entry.Types.data());
  }
}

}  // namespace ostrel
