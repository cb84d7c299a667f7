#include "core/json_writer.h"

namespace hubora {

JsonObject JsonObject::reopen(std::string& out) {
    out.pop_back();
    return JsonObject(out, out.back() == '{');
}

JsonObject JsonObject::object(std::string_view name) {
    key(name);
    return JsonObject(out_);
}

JsonArray JsonObject::array(std::string_view name) {
    key(name);
    return JsonArray(out_);
}

void JsonObject::key(std::string_view name) {
    next();
    appendJsonString(out_, name);
    out_ += ':';
}

JsonObject JsonArray::object() {
    next();
    return JsonObject(out_);
}

JsonArray JsonArray::array() {
    next();
    return JsonArray(out_);
}

} // namespace hubora
