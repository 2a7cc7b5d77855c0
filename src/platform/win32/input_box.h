// The input box: a prompt, a line to type in, OK and Cancel, shown modally.
#pragma once

#include <optional>
#include <string>

namespace quibra {

// The text typed, or nothing on Cancel or the close box.
std::optional<std::string> ShowInputBox(const std::string& prompt, const std::string& title);

}  // namespace quibra
