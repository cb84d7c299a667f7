#include "platform/json_file_registry.h"

#include "core/json_check.h"
#include "core/text.h"
#include "platform/files.h"

#include <algorithm>
#include <array>

namespace hubora {
namespace {

using nlohmann::json;

// Indexed by RegistryType.
constexpr std::array<std::string_view, 6> kTypeNames = {
    "REG_SZ", "REG_EXPAND_SZ", "REG_MULTI_SZ", "REG_DWORD", "REG_QWORD", "REG_BINARY"};

std::string_view hiveName(Hive hive) {
    return hive == Hive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::string fullPath(Hive hive, std::string_view path) {
    std::string full(hiveName(hive));
    if (!path.empty())
        full.append("\\").append(path);
    return full;
}

// The rest of `member` below `key`, when `member` is a proper descendant of it.
std::optional<std::string_view> below(std::string_view member, std::string_view key) {
    if (member.size() <= key.size() + 1 || member[key.size()] != '\\' ||
        !asciiEqualsIgnoringCase(member.substr(0, key.size()), key))
        return std::nullopt;
    return member.substr(key.size() + 1);
}

// The member named like `name`, whatever its letter case.
json::iterator findMember(json& object, std::string_view name) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (asciiEqualsIgnoringCase(it.key(), name))
            return it;
    return object.end();
}

bool implied(const json& doc, std::string_view key) {
    return std::any_of(doc.items().begin(), doc.items().end(),
                       [&](const auto& item) { return below(item.key(), key).has_value(); });
}

std::string toHex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes)
        appendHexByte(out, static_cast<unsigned char>(c));
    return out;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigitValue(hex[i]), lo = hexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

std::optional<std::uint64_t> unsignedNumber(const json& data, std::uint64_t max) {
    if (!data.is_number_integer())
        return std::nullopt;
    if (data.is_number_unsigned()) {
        const auto n = data.get<std::uint64_t>();
        return n <= max ? std::optional(n) : std::nullopt;
    }
    const auto n = data.get<std::int64_t>();
    return n >= 0 && static_cast<std::uint64_t>(n) <= max
               ? std::optional(static_cast<std::uint64_t>(n))
               : std::nullopt;
}

json::string_t dumpText(const json& doc) {
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The value's JSON form in the stand-in, and back (nothing for a malformed entry).
json registryValueToJson(const RegistryValue& value) {
    const std::string_view name = kTypeNames[static_cast<std::size_t>(value.type)];
    json data;
    switch (value.type) {
    case RegistryType::String:
    case RegistryType::ExpandString:
        data = value.text;
        break;
    case RegistryType::MultiString:
        data = value.strings;
        break;
    case RegistryType::Dword:
    case RegistryType::Qword:
        data = value.number;
        break;
    case RegistryType::Binary:
        data = toHex(value.bytes);
        break;
    }
    return json{{"type", name}, {"data", std::move(data)}};
}

std::optional<RegistryValue> registryValueFromJson(const json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("data") ||
        !entry["type"].is_string())
        return std::nullopt;
    const auto typeText = entry["type"].get<std::string>();
    const auto known = std::find(kTypeNames.begin(), kTypeNames.end(), typeText);
    if (known == kTypeNames.end())
        return std::nullopt;
    const json& data = entry["data"];
    RegistryValue value;
    value.type = static_cast<RegistryType>(known - kTypeNames.begin());
    switch (value.type) {
    case RegistryType::String:
    case RegistryType::ExpandString:
        if (!data.is_string())
            return std::nullopt;
        value.text = data.get<std::string>();
        return value;
    case RegistryType::MultiString:
        if (!data.is_array() ||
            !std::all_of(data.begin(), data.end(), [](const json& s) { return s.is_string(); }))
            return std::nullopt;
        value.strings = data.get<std::vector<std::string>>();
        return value;
    case RegistryType::Dword:
    case RegistryType::Qword: {
        const auto n =
            unsignedNumber(data, value.type == RegistryType::Dword ? 0xFFFFFFFFull : ~0ull);
        if (!n)
            return std::nullopt;
        value.number = *n;
        return value;
    }
    case RegistryType::Binary: {
        const auto bytes = data.is_string() ? fromHex(data.get<std::string>()) : std::nullopt;
        if (!bytes)
            return std::nullopt;
        value.bytes = *bytes;
        return value;
    }
    }
    return std::nullopt;
}

} // namespace

JsonFileRegistry::JsonFileRegistry(std::function<std::filesystem::path()> file)
    : file_(std::move(file)) {}

json& JsonFileRegistry::document() {
    const std::filesystem::path path = file_();
    std::error_code ec;
    Stamp stamp;
    stamp.written = std::filesystem::last_write_time(path, ec);
    stamp.exists = !ec;
    if (stamp.exists)
        stamp.size = std::filesystem::file_size(path, ec);
    if (loaded_ && *loaded_ == stamp)
        return doc_;
    doc_ = json::object();
    if (const auto text = stamp.exists ? readFile(path) : std::nullopt) {
        auto parsed = parseJson(*text, kFetchedJsonDepth);
        if (parsed && parsed->is_object())
            doc_ = std::move(*parsed);
    }
    loaded_ = stamp;
    return doc_;
}

bool JsonFileRegistry::save() {
    const std::filesystem::path path = file_();
    const bool written = writeFileAtomically(path, dumpText(doc_));
    // Whatever happened, the next look reads the file again.
    loaded_.reset();
    return written;
}

bool JsonFileRegistry::keyExists(Hive hive, std::string_view path) {
    std::lock_guard lock(mutex_);
    const std::string key = fullPath(hive, path);
    json& doc = document();
    return findMember(doc, key) != doc.end() || implied(doc, key);
}

bool JsonFileRegistry::createKey(Hive hive, std::string_view path) {
    std::lock_guard lock(mutex_);
    const std::string key = fullPath(hive, path);
    json& doc = document();
    if (findMember(doc, key) != doc.end())
        return true;
    doc[key] = json::object();
    return save();
}

bool JsonFileRegistry::deleteKey(Hive hive, std::string_view path) {
    std::lock_guard lock(mutex_);
    const std::string key = fullPath(hive, path);
    json& doc = document();
    std::vector<std::string> doomed;
    for (const auto& item : doc.items())
        if (asciiEqualsIgnoringCase(item.key(), key) || below(item.key(), key))
            doomed.push_back(item.key());
    if (doomed.empty())
        return true;
    for (const auto& name : doomed)
        doc.erase(name);
    return save();
}

std::vector<std::string> JsonFileRegistry::subkeys(Hive hive, std::string_view path) {
    std::lock_guard lock(mutex_);
    const std::string key = fullPath(hive, path);
    std::vector<std::string> names;
    for (const auto& item : document().items()) {
        const auto rest = below(item.key(), key);
        if (!rest)
            continue;
        const std::string_view segment = rest->substr(0, rest->find('\\'));
        const auto sameAsSegment = [&](const auto& n) {
            return asciiEqualsIgnoringCase(n, segment);
        };
        if (!segment.empty() && std::none_of(names.begin(), names.end(), sameAsSegment))
            names.emplace_back(segment);
    }
    return names;
}

std::vector<NamedValue> JsonFileRegistry::values(Hive hive, std::string_view path) {
    std::lock_guard lock(mutex_);
    json& doc = document();
    const auto key = findMember(doc, fullPath(hive, path));
    std::vector<NamedValue> found;
    if (key == doc.end() || !key->is_object())
        return found;
    for (const auto& item : key->items())
        if (auto value = registryValueFromJson(item.value()))
            found.emplace_back(item.key(), std::move(*value));
    return found;
}

std::optional<RegistryValue> JsonFileRegistry::readValue(Hive hive, std::string_view path,
                                                         std::string_view name) {
    std::lock_guard lock(mutex_);
    json& doc = document();
    const auto key = findMember(doc, fullPath(hive, path));
    if (key == doc.end() || !key->is_object())
        return std::nullopt;
    const auto entry = findMember(*key, name);
    return entry == key->end() ? std::nullopt : registryValueFromJson(*entry);
}

bool JsonFileRegistry::writeValue(Hive hive, std::string_view path, std::string_view name,
                                  const RegistryValue& value) {
    std::lock_guard lock(mutex_);
    const std::string keyName = fullPath(hive, path);
    json& doc = document();
    auto key = findMember(doc, keyName);
    if (key == doc.end()) {
        if (!implied(doc, keyName))
            return false;
        doc[keyName] = json::object();
        key = findMember(doc, keyName);
    }
    if (!key->is_object())
        *key = json::object();
    // An existing value keeps the spelling of its name, as the system's registry does.
    const auto existing = findMember(*key, name);
    const std::string valueName = existing == key->end() ? std::string(name) : existing.key();
    (*key)[valueName] = registryValueToJson(value);
    return save();
}

bool JsonFileRegistry::deleteValue(Hive hive, std::string_view path, std::string_view name) {
    std::lock_guard lock(mutex_);
    json& doc = document();
    const auto key = findMember(doc, fullPath(hive, path));
    if (key == doc.end() || !key->is_object())
        return true;
    const auto entry = findMember(*key, name);
    if (entry == key->end())
        return true;
    key->erase(entry);
    return save();
}

bool JsonFileRegistry::watchKey(Hive, std::string_view, WatchHandler handler) {
    return watchFile(file_(), std::move(handler));
}

} // namespace hubora
