#include "gateway/json_member.h"

namespace hubora {

const nlohmann::json* memberAt(const nlohmann::json& doc, std::initializer_list<const char*> path) {
    const nlohmann::json* node = &doc;
    for (const char* name : path) {
        if (!node->is_object())
            return nullptr;
        const auto it = node->find(name);
        if (it == node->end())
            return nullptr;
        node = &*it;
    }
    return node;
}

std::optional<double> numberAt(const nlohmann::json& doc, std::initializer_list<const char*> path) {
    const nlohmann::json* node = memberAt(doc, path);
    if (!node || !node->is_number())
        return std::nullopt;
    return node->get<double>();
}

const std::string* stringAt(const nlohmann::json& doc, std::initializer_list<const char*> path) {
    const nlohmann::json* node = memberAt(doc, path);
    return node && node->is_string() ? &node->get_ref<const std::string&>() : nullptr;
}

} // namespace hubora
