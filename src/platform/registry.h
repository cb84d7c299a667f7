#pragma once
// The Windows registry, as the agent uses it: keys addressed by hive and path, typed values.
// Windows has the real thing; elsewhere a JSON file in the data folder stands in for it, so the
// features built on it behave alike and can be tested on both.

#include "platform/file_watch.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hubora {

enum class Hive { CurrentUser, LocalMachine };

enum class RegistryType { String, ExpandString, MultiString, Dword, Qword, Binary };

struct RegistryValue {
    RegistryType type = RegistryType::String;
    std::string text;                 // String, ExpandString (UTF-8)
    std::vector<std::string> strings; // MultiString
    std::uint64_t number = 0;         // Dword, Qword
    std::string bytes;                // Binary

    static RegistryValue string(std::string text);
    static RegistryValue expandString(std::string text);
    static RegistryValue multiString(std::vector<std::string> strings);
    static RegistryValue dword(std::uint32_t number);
    static RegistryValue qword(std::uint64_t number);
    static RegistryValue binary(std::string bytes);

    bool operator==(const RegistryValue&) const = default;
};

using NamedValue = std::pair<std::string, RegistryValue>;

// Paths are below the hive, segments separated by backslashes ("Software\\Microsoft"); key and
// value names compare without regard to ASCII case, as on Windows. The empty value name is the
// key's default value. Failures are reported as false or nothing, never thrown.
class Registry {
public:
    virtual ~Registry() = default;

    virtual bool keyExists(Hive hive, std::string_view path) = 0;
    // Creates the key and any missing parents; true when it exists afterwards.
    virtual bool createKey(Hive hive, std::string_view path) = 0;
    // Removes the key with everything below it.
    virtual bool deleteKey(Hive hive, std::string_view path) = 0;
    // Names of the immediate subkeys.
    virtual std::vector<std::string> subkeys(Hive hive, std::string_view path) = 0;
    // Every value of the key whose type is one of RegistryType.
    virtual std::vector<NamedValue> values(Hive hive, std::string_view path) = 0;
    virtual std::optional<RegistryValue> readValue(Hive hive, std::string_view path,
                                                   std::string_view name) = 0;
    // The key must exist (see createKey).
    virtual bool writeValue(Hive hive, std::string_view path, std::string_view name,
                            const RegistryValue& value) = 0;
    // True when the value is gone afterwards, also when it never existed.
    virtual bool deleteValue(Hive hive, std::string_view path, std::string_view name) = 0;
    // Calls `handler` with Changed after a value of the key may have changed, and once with Lost
    // when the watch ends. False when the key cannot be watched: the caller looks every time.
    virtual bool watchKey(Hive, std::string_view /*path*/, WatchHandler) { return false; }
};

// A text value (REG_SZ or REG_EXPAND_SZ, the latter unexpanded); nothing for other types.
std::optional<std::string> readText(Registry& registry, Hive hive, std::string_view path,
                                    std::string_view name);

// The platform's registry. `standInFile` names the file of the stand-in where there is no
// registry; it is asked for before every use, so a folder deleted meanwhile comes back.
std::unique_ptr<Registry> createSystemRegistry(std::function<std::filesystem::path()> standInFile);

} // namespace hubora
