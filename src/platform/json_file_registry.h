#pragma once
// The registry's stand-in where there is none: one JSON document whose members are full key
// paths with the long hive name ("HKEY_CURRENT_USER\\Software\\...") and whose values map value
// names to {"type": T, "data": D}. Keys implied by a deeper key exist as well. The file is re-read
// when it changes on disk, written atomically, and a damaged file reads as an empty registry.

#include "platform/registry.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace hubora {

class JsonFileRegistry final : public Registry {
public:
    explicit JsonFileRegistry(std::function<std::filesystem::path()> file);

    bool keyExists(Hive hive, std::string_view path) override;
    bool createKey(Hive hive, std::string_view path) override;
    bool deleteKey(Hive hive, std::string_view path) override;
    std::vector<std::string> subkeys(Hive hive, std::string_view path) override;
    std::vector<NamedValue> values(Hive hive, std::string_view path) override;
    std::optional<RegistryValue> readValue(Hive hive, std::string_view path,
                                           std::string_view name) override;
    bool writeValue(Hive hive, std::string_view path, std::string_view name,
                    const RegistryValue& value) override;
    bool deleteValue(Hive hive, std::string_view path, std::string_view name) override;
    // Any change to the file counts as a change of every key in it.
    bool watchKey(Hive hive, std::string_view path, WatchHandler handler) override;

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    // Both expect mutex_ held.
    nlohmann::json& document();
    bool save();

    std::function<std::filesystem::path()> file_;
    std::mutex mutex_;
    nlohmann::json doc_ = nlohmann::json::object();
    std::optional<Stamp> loaded_;
};

} // namespace hubora
