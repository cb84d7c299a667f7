#pragma once
// The freedesktop.org key file: desktop entries, icon theme indexes and GTK's settings share
// it. Groups in brackets, "Key=Value" lines, "Key[locale]=Value" for translations, '#' comments.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

class KeyFile {
public:
    // Lines that fit no form are skipped, as are keys before the first group; of a key given
    // twice in a group the first counts.
    static KeyFile parse(std::string_view text);

    // The raw value, white space around the '=' removed.
    std::optional<std::string> raw(std::string_view group, std::string_view key) const;
    // The value with the string escapes (\s \n \t \r \\) resolved.
    std::optional<std::string> string(std::string_view group, std::string_view key) const;
    // The translation for the first of `locales` that has one (most specific first, such as
    // "ko_KR" then "ko"), else the untranslated value.
    std::optional<std::string> localeString(std::string_view group, std::string_view key,
                                            const std::vector<std::string>& locales) const;
    // "true" only; anything else, and a missing key, is false.
    bool boolean(std::string_view group, std::string_view key) const;
    // A list, empty items dropped; a backslash before the separator makes it part of an item.
    // Desktop entries separate with ';', icon theme indexes with ','.
    std::vector<std::string> list(std::string_view group, std::string_view key,
                                  char separator = ';') const;
    // The group names in the order they appear.
    const std::vector<std::string>& groups() const { return order_; }

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> groups_;
    std::vector<std::string> order_;
};

// Resolves \s \n \t \r \\; other escapes keep their backslash, so list separators survive.
std::string unescapeKeyFileString(std::string_view value);

// `text` with `key` of `group` set to the raw `value`: the key's first line is replaced, or the
// key added as the group's first line, or the group appended when it is missing. Every other line,
// translations and comments included, stays as it was.
std::string withKeyFileValue(std::string_view text, std::string_view group, std::string_view key,
                             std::string_view value);

} // namespace hubora
