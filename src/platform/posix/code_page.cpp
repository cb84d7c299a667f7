#include "platform/code_page.h"

#include "core/text.h"

namespace hubora {

std::string ansiCodePageToUtf8(std::string_view bytes) {
    return latin1ToUtf8(bytes);
}

} // namespace hubora
