#include "core/json_writer.h"

namespace hubora {

JsonObject JsonObject::reopen(std::string& out) {
    out.pop_back();
    return JsonObject(out, out.back() == '{');
}

} // namespace hubora
