#include "apps/exec_line.h"

namespace hubora {
namespace {

// Characters a backslash escapes inside double quotes.
bool isQuotedEscape(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

// Splits at unquoted spaces and tabs; quotes group, inside them a backslash escapes.
std::optional<std::vector<std::string>> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < line.size() && isQuotedEscape(line[i + 1]))
                word += line[++i];
            else
                word += c;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == '"')
                quoted = true;
            else
                word += c;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

enum class Expansion { Nothing, Icon, Name, EntryFile, Percent, Unknown };

struct FieldCode {
    char letter;
    Expansion expansion;
};

// Files and addresses are never passed (the page starts programs, it does not open files with
// them), and the deprecated codes expand to nothing, as desktops do.
constexpr FieldCode kFieldCodes[] = {
    {'f', Expansion::Nothing},   {'F', Expansion::Nothing}, {'u', Expansion::Nothing},
    {'U', Expansion::Nothing},   {'d', Expansion::Nothing}, {'D', Expansion::Nothing},
    {'n', Expansion::Nothing},   {'N', Expansion::Nothing}, {'v', Expansion::Nothing},
    {'m', Expansion::Nothing},   {'i', Expansion::Icon},    {'c', Expansion::Name},
    {'k', Expansion::EntryFile}, {'%', Expansion::Percent},
};

Expansion expansionOf(char letter) {
    for (const FieldCode& code : kFieldCodes)
        if (code.letter == letter)
            return code.expansion;
    return Expansion::Unknown;
}

// Appends the argument(s) `word` becomes; false on an unknown field code.
bool expandWord(const std::string& word, const DesktopEntry& entry, std::string_view entryFile,
                std::vector<std::string>& out) {
    // A word that is one field code alone may become no argument or two.
    if (word.size() == 2 && word[0] == '%') {
        switch (expansionOf(word[1])) {
        case Expansion::Nothing:
            return true;
        case Expansion::Icon:
            if (!entry.icon.empty())
                out.insert(out.end(), {"--icon", entry.icon});
            return true;
        case Expansion::Unknown:
            return false;
        default:
            break;
        }
    }
    std::string expanded;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            expanded += word[i];
            continue;
        }
        if (++i == word.size())
            return false;
        switch (expansionOf(word[i])) {
        case Expansion::Percent:
            expanded += '%';
            break;
        case Expansion::Name:
            expanded += entry.name;
            break;
        case Expansion::EntryFile:
            expanded += entryFile;
            break;
        case Expansion::Icon:
            expanded += entry.icon;
            break;
        case Expansion::Nothing:
            break;
        case Expansion::Unknown:
            return false;
        }
    }
    out.push_back(std::move(expanded));
    return true;
}

} // namespace

std::optional<std::vector<std::string>> execArguments(const DesktopEntry& entry,
                                                      std::string_view entryFile) {
    const auto words = splitWords(entry.exec);
    if (!words)
        return std::nullopt;
    std::vector<std::string> args;
    for (const std::string& word : *words)
        if (!expandWord(word, entry, entryFile, args))
            return std::nullopt;
    if (args.empty() || args.front().empty())
        return std::nullopt;
    return args;
}

} // namespace hubora
