#pragma once
// Reaching into upstream JSON documents whose shape is never guaranteed.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>

namespace hubora {

// The value at a path of member names, if every step is an object that holds the next name.
const nlohmann::json* memberAt(const nlohmann::json& doc, std::initializer_list<const char*> path);

// The number or string at that path; nothing when it is missing or of another kind.
std::optional<double> numberAt(const nlohmann::json& doc, std::initializer_list<const char*> path);
const std::string* stringAt(const nlohmann::json& doc, std::initializer_list<const char*> path);

} // namespace hubora
