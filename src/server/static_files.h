#pragma once
// Serving the embedded start page for GET requests outside /v1/.

#include "server/answer.h"
#include "server/asset_table.h"

#include <optional>
#include <span>
#include <string_view>

namespace hubora {

std::string_view contentTypeFor(std::string_view name);

// The file the path names, or the page shell for any other path.
Answer embeddedFileAnswer(std::string_view path, std::span<const Asset> table);

} // namespace hubora
