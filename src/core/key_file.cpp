#include "core/key_file.h"

#include "core/text.h"

namespace hubora {
namespace {

struct Escape {
    char letter;
    char meaning;
};
constexpr Escape kEscapes[] = {{'s', ' '}, {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'\\', '\\'}};

std::optional<char> escapeMeaning(char letter) {
    for (const Escape& escape : kEscapes)
        if (escape.letter == letter)
            return escape.meaning;
    return std::nullopt;
}

std::string_view trimAscii(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

struct Line {
    std::string_view text; // without its line break
    std::size_t end;       // where the next line starts
};

Line lineAt(std::string_view text, std::size_t start) {
    const auto end = text.find('\n', start);
    if (end == text.npos)
        return {text.substr(start), text.size()};
    return {text.substr(start, end - start), end + 1};
}

std::optional<std::string_view> groupNameOf(std::string_view line) {
    line = trimAscii(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return line.substr(1, line.size() - 2);
}

bool setsKey(std::string_view line, std::string_view key) {
    line = trimAscii(line);
    const auto equals = line.find('=');
    return equals != line.npos && !line.starts_with('#') &&
           trimAscii(line.substr(0, equals)) == key;
}

} // namespace

std::string withKeyFileValue(std::string_view text, std::string_view group, std::string_view key,
                             std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    std::optional<std::size_t> groupBody; // where the group's first line starts
    for (std::size_t start = 0; start < text.size();) {
        const Line line = lineAt(text, start);
        if (const auto name = groupNameOf(line.text)) {
            if (groupBody)
                break; // the group ended without the key
            if (*name == group)
                groupBody = line.end;
        } else if (groupBody && setsKey(line.text, key)) {
            return std::string(text.substr(0, start)) + entry +
                   std::string(text.substr(start + line.text.size()));
        }
        start = line.end;
    }
    std::string out(text);
    if (groupBody) {
        // A header on the last line without a break gets one before the new key.
        const std::string breakFirst = *groupBody == out.size() && !out.ends_with('\n') ? "\n" : "";
        return out.insert(*groupBody, breakFirst + entry + "\n");
    }
    if (!out.empty() && !out.ends_with('\n'))
        out += '\n';
    return out + "[" + std::string(group) + "]\n" + entry + "\n";
}

std::string unescapeKeyFileString(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto meaning = value[i] == '\\' && i + 1 < value.size() ? escapeMeaning(value[i + 1])
                                                                      : std::optional<char>();
        if (meaning) {
            out += *meaning;
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

KeyFile KeyFile::parse(std::string_view text) {
    KeyFile file;
    std::map<std::string, std::string, std::less<>>* group = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimAscii(text.substr(0, end));
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string name(line.substr(1, line.size() - 2));
            const auto [it, added] = file.groups_.try_emplace(name);
            if (added)
                file.order_.push_back(name);
            group = &it->second;
            continue;
        }
        const auto equals = line.find('=');
        if (!group || equals == line.npos)
            continue;
        const std::string_view key = trimAscii(line.substr(0, equals));
        if (!key.empty())
            group->try_emplace(std::string(key), toValidUtf8(trimAscii(line.substr(equals + 1))));
    }
    return file;
}

std::optional<std::string> KeyFile::raw(std::string_view group, std::string_view key) const {
    const auto g = groups_.find(group);
    if (g == groups_.end())
        return std::nullopt;
    const auto k = g->second.find(key);
    return k == g->second.end() ? std::nullopt : std::optional(k->second);
}

std::optional<std::string> KeyFile::string(std::string_view group, std::string_view key) const {
    const auto value = raw(group, key);
    return value ? std::optional(unescapeKeyFileString(*value)) : std::nullopt;
}

std::optional<std::string> KeyFile::localeString(std::string_view group, std::string_view key,
                                                 const std::vector<std::string>& locales) const {
    for (const std::string& locale : locales)
        if (auto value = string(group, std::string(key) + "[" + locale + "]"))
            return value;
    return string(group, key);
}

bool KeyFile::boolean(std::string_view group, std::string_view key) const {
    return raw(group, key) == "true";
}

std::vector<std::string> KeyFile::list(std::string_view group, std::string_view key,
                                       char separator) const {
    std::vector<std::string> items;
    const auto value = raw(group, key);
    if (!value)
        return items;
    std::string item;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const char c = (*value)[i];
        if (c == '\\' && i + 1 < value->size()) {
            // An escaped separator is part of the item; other escapes are resolved with it.
            const char next = (*value)[++i];
            item += next == separator ? std::string(1, next) : std::string{c, next};
        } else if (c == separator) {
            if (!item.empty())
                items.push_back(unescapeKeyFileString(item));
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty())
        items.push_back(unescapeKeyFileString(item));
    return items;
}

} // namespace hubora
