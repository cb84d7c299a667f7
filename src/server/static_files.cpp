#include "server/static_files.h"

#include "core/text.h"

#include <algorithm>
#include <string>

namespace hubora {
namespace {

struct ContentType {
    std::string_view extension;
    std::string_view type;
};

constexpr ContentType kContentTypes[] = {
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"json", "application/json"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
    {"ttf", "font/ttf"},
};

constexpr std::string_view kShell = "index.html";
// The page's buttons end programs, launch files and power the machine off: no other site may
// frame it and trick a click onto them.
constexpr std::string_view kPagePolicy = "frame-ancestors 'self'";

std::optional<std::string_view> findAsset(std::span<const Asset> table, std::string_view name) {
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const Asset& a, std::string_view n) { return a.name < n; });
    if (it == table.end() || it->name != name)
        return std::nullopt;
    return it->bytes;
}

} // namespace

std::string_view contentTypeFor(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        const std::string_view ext = name.substr(dot + 1);
        for (const auto& ct : kContentTypes)
            if (ct.extension == ext)
                return ct.type;
    }
    return "application/octet-stream";
}

Answer embeddedFileAnswer(std::string_view path, std::span<const Asset> table) {
    std::string name(path);
    name.erase(0, name.find_first_not_of('/'));
    if (name.empty())
        name = kShell;
    std::replace(name.begin(), name.end(), '\\', '/');

    auto bytes = findAsset(table, name);
    if (!bytes) {
        name = kShell;
        bytes = findAsset(table, name);
    }
    if (!bytes)
        return jsonAnswer(status::kNotFound, R"({"error":"notfound"})");
    const std::string_view type = contentTypeFor(name);
    const bool page = type.starts_with("text/html");
    return staticAnswer(type, page ? "no-cache" : "public, max-age=604800",
                        AnswerBody::lasting(*bytes), page ? kPagePolicy : std::string_view());
}

} // namespace hubora
