#include "platform/registry.h"

#include "platform/win32/registry_watch.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <vector>

namespace hubora {
namespace {

HKEY rootOf(Hive hive) {
    return hive == Hive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// An open key, closed when it goes out of scope.
class Key {
public:
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() {
        if (key_)
            ::RegCloseKey(key_);
    }
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

bool openKey(Key& key, Hive hive, std::string_view path, REGSAM access) {
    return ::RegOpenKeyExW(rootOf(hive), toWide(path).c_str(), 0, access, key.out()) ==
           ERROR_SUCCESS;
}

// Indexed by RegistryType.
constexpr std::array<DWORD, 6> kTypeCodes = {REG_SZ,    REG_EXPAND_SZ, REG_MULTI_SZ,
                                             REG_DWORD, REG_QWORD,     REG_BINARY};

// Text data may lack its terminating zero, or carry several: it ends at the first.
std::wstring_view wideData(const std::vector<BYTE>& data) {
    std::wstring_view units(reinterpret_cast<const wchar_t*>(data.data()),
                            data.size() / sizeof(wchar_t));
    return units;
}

std::vector<std::string> splitMulti(std::wstring_view units) {
    std::vector<std::string> strings;
    while (!units.empty() && units.front() != L'\0') {
        const std::size_t end = std::min(units.find(L'\0'), units.size());
        strings.push_back(fromWide(units.substr(0, end)));
        units.remove_prefix(std::min(end + 1, units.size()));
    }
    return strings;
}

std::optional<RegistryValue> decode(DWORD code, const std::vector<BYTE>& data) {
    // The rare big-endian form reads as the same number.
    if (code == REG_DWORD_BIG_ENDIAN && data.size() >= 4)
        return RegistryValue::dword((std::uint32_t{data[0]} << 24) |
                                    (std::uint32_t{data[1]} << 16) | (std::uint32_t{data[2]} << 8) |
                                    data[3]);
    const auto known = std::find(kTypeCodes.begin(), kTypeCodes.end(), code);
    if (known == kTypeCodes.end())
        return std::nullopt;
    RegistryValue value;
    value.type = static_cast<RegistryType>(known - kTypeCodes.begin());
    switch (value.type) {
    case RegistryType::String:
    case RegistryType::ExpandString: {
        const std::wstring_view units = wideData(data);
        value.text = fromWide(units.substr(0, std::min(units.find(L'\0'), units.size())));
        return value;
    }
    case RegistryType::MultiString:
        value.strings = splitMulti(wideData(data));
        return value;
    case RegistryType::Dword:
    case RegistryType::Qword: {
        const std::size_t width = value.type == RegistryType::Dword ? 4 : 8;
        if (data.size() < width)
            return std::nullopt;
        for (std::size_t i = 0; i < width; ++i)
            value.number |= static_cast<std::uint64_t>(data[i]) << (8 * i);
        return value;
    }
    case RegistryType::Binary:
        value.bytes.assign(data.begin(), data.end());
        return value;
    }
    return std::nullopt;
}

std::vector<BYTE> encode(const RegistryValue& value) {
    std::wstring units;
    switch (value.type) {
    case RegistryType::String:
    case RegistryType::ExpandString:
        units = toWide(value.text);
        units.push_back(L'\0');
        break;
    case RegistryType::MultiString:
        for (const auto& s : value.strings) {
            units += toWide(s);
            units.push_back(L'\0');
        }
        units.push_back(L'\0');
        break;
    case RegistryType::Dword:
    case RegistryType::Qword: {
        std::vector<BYTE> bytes(value.type == RegistryType::Dword ? 4 : 8);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<BYTE>(value.number >> (8 * i));
        return bytes;
    }
    case RegistryType::Binary:
        return std::vector<BYTE>(value.bytes.begin(), value.bytes.end());
    }
    const auto* raw = reinterpret_cast<const BYTE*>(units.data());
    return std::vector<BYTE>(raw, raw + units.size() * sizeof(wchar_t));
}

std::optional<std::pair<DWORD, std::vector<BYTE>>> query(HKEY key, const std::wstring& name) {
    // The value may grow between asking its size and reading it: ask again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0, size = 0;
        if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<BYTE> data(size);
        const LONG rc = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size);
        if (rc == ERROR_MORE_DATA)
            continue;
        if (rc != ERROR_SUCCESS)
            return std::nullopt;
        data.resize(size);
        return std::pair{type, std::move(data)};
    }
    return std::nullopt;
}

class Win32Registry final : public Registry {
public:
    bool keyExists(Hive hive, std::string_view path) override {
        Key key;
        return openKey(key, hive, path, KEY_READ);
    }

    bool createKey(Hive hive, std::string_view path) override {
        Key key;
        return ::RegCreateKeyExW(rootOf(hive), toWide(path).c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.out(),
                                 nullptr) == ERROR_SUCCESS;
    }

    bool deleteKey(Hive hive, std::string_view path) override {
        const LONG rc = ::RegDeleteTreeW(rootOf(hive), toWide(path).c_str());
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }

    std::vector<std::string> subkeys(Hive hive, std::string_view path) override {
        std::vector<std::string> names;
        Key key;
        if (!openKey(key, hive, path, KEY_READ))
            return names;
        // Key names are at most 255 units long.
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            DWORD length = 256;
            const LONG rc =
                ::RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (rc != ERROR_SUCCESS)
                break;
            names.push_back(fromWide(std::wstring_view(name, length)));
        }
        return names;
    }

    std::vector<NamedValue> values(Hive hive, std::string_view path) override {
        std::vector<NamedValue> found;
        Key key;
        if (!openKey(key, hive, path, KEY_READ))
            return found;
        // Value names are at most 16383 units long.
        std::vector<wchar_t> name(16384);
        for (DWORD i = 0;; ++i) {
            DWORD length = static_cast<DWORD>(name.size());
            if (::RegEnumValueW(key.get(), i, name.data(), &length, nullptr, nullptr, nullptr,
                                nullptr) != ERROR_SUCCESS)
                break;
            const std::wstring valueName(name.data(), length);
            if (const auto raw = query(key.get(), valueName))
                if (auto value = decode(raw->first, raw->second))
                    found.emplace_back(fromWide(valueName), std::move(*value));
        }
        return found;
    }

    std::optional<RegistryValue> readValue(Hive hive, std::string_view path,
                                           std::string_view name) override {
        Key key;
        if (!openKey(key, hive, path, KEY_READ))
            return std::nullopt;
        const auto raw = query(key.get(), toWide(name));
        return raw ? decode(raw->first, raw->second) : std::nullopt;
    }

    bool writeValue(Hive hive, std::string_view path, std::string_view name,
                    const RegistryValue& value) override {
        Key key;
        if (!openKey(key, hive, path, KEY_SET_VALUE))
            return false;
        const DWORD code = kTypeCodes[static_cast<std::size_t>(value.type)];
        const std::vector<BYTE> data = encode(value);
        return ::RegSetValueExW(key.get(), toWide(name).c_str(), 0, code, data.data(),
                                static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
    }

    bool deleteValue(Hive hive, std::string_view path, std::string_view name) override {
        Key key;
        const LONG opened =
            ::RegOpenKeyExW(rootOf(hive), toWide(path).c_str(), 0, KEY_SET_VALUE, key.out());
        if (opened == ERROR_FILE_NOT_FOUND)
            return true;
        if (opened != ERROR_SUCCESS)
            return false;
        const LONG rc = ::RegDeleteValueW(key.get(), toWide(name).c_str());
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }

    bool watchKey(Hive hive, std::string_view path, WatchHandler handler) override {
        return watchRegistryKey(rootOf(hive), toWide(path), std::move(handler));
    }
};

} // namespace

std::unique_ptr<Registry> createSystemRegistry(std::function<std::filesystem::path()>) {
    return std::make_unique<Win32Registry>();
}

} // namespace hubora
