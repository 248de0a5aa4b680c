// The failure texts the editor actions store in "[LastError]", as host bytes
// (Windows-1251). Object names are host bytes already and go in unchanged.
#pragma once
#include <string>
#include <string_view>

namespace ostrel {

// The host did not answer the version probe: older than NeoBook 4.0.9.
std::string HostTooOldMessage();
// The host knows no object of that name.
std::string NoSuchObjectMessage(std::string_view objectName);
// No editor is attached to an object of that name.
std::string NoEditorMessage(std::string_view objectName);

}  // namespace ostrel
