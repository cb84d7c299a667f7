#include "core/json_text.h"
#include "core/text.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace hubora {
namespace {

template <typename T> void appendShortest(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[32];
    const std::string_view text(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

bool needsEscape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

// The short escapes; other controls are written \u00XX.
constexpr std::pair<char, char> kShortEscapes[] = {
    {'"', '"'}, {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};

void appendEscape(std::string& out, char c) {
    out += '\\';
    for (const auto& [raw, letter] : kShortEscapes)
        if (c == raw) {
            out += letter;
            return;
        }
    out += "u00";
    appendHexByte(out, static_cast<unsigned char>(c));
}

} // namespace

// Runs that need no escape are copied whole; most texts are one run.
void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* at = run; at != end; ++at) {
        if (!needsEscape(static_cast<unsigned char>(*at)))
            continue;
        out.append(run, at);
        appendEscape(out, *at);
        run = at + 1;
    }
    out.append(run, end);
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    appendShortest(out, value);
}
void appendJsonNumber(std::string& out, float value) {
    appendShortest(out, value);
}

} // namespace hubora
