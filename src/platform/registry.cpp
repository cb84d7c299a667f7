#include "platform/registry.h"

namespace hubora {

namespace {

RegistryValue valueOf(RegistryType type) {
    RegistryValue value;
    value.type = type;
    return value;
}

} // namespace

RegistryValue RegistryValue::string(std::string text) {
    RegistryValue value = valueOf(RegistryType::String);
    value.text = std::move(text);
    return value;
}
RegistryValue RegistryValue::expandString(std::string text) {
    RegistryValue value = valueOf(RegistryType::ExpandString);
    value.text = std::move(text);
    return value;
}
RegistryValue RegistryValue::multiString(std::vector<std::string> strings) {
    RegistryValue value = valueOf(RegistryType::MultiString);
    value.strings = std::move(strings);
    return value;
}
RegistryValue RegistryValue::dword(std::uint32_t number) {
    RegistryValue value = valueOf(RegistryType::Dword);
    value.number = number;
    return value;
}
RegistryValue RegistryValue::qword(std::uint64_t number) {
    RegistryValue value = valueOf(RegistryType::Qword);
    value.number = number;
    return value;
}
RegistryValue RegistryValue::binary(std::string bytes) {
    RegistryValue value = valueOf(RegistryType::Binary);
    value.bytes = std::move(bytes);
    return value;
}

std::optional<std::string> readText(Registry& registry, Hive hive, std::string_view path,
                                    std::string_view name) {
    auto value = registry.readValue(hive, path, name);
    if (!value ||
        (value->type != RegistryType::String && value->type != RegistryType::ExpandString))
        return std::nullopt;
    return std::move(value->text);
}

} // namespace hubora
