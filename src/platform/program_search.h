#pragma once
// Whether a program a desktop entry names (its TryExec key) is installed.

#include <filesystem>
#include <optional>
#include <string>

namespace hubora {

// The executable file `program` names: a path names it itself, a bare name is looked up in the
// absolute folders of the search path. Nothing when there is no such executable file.
std::optional<std::filesystem::path> findProgram(const std::string& program);

// Whether findProgram finds it; an empty name asks for nothing and is found.
bool isProgramInstalled(const std::string& program);

} // namespace hubora
