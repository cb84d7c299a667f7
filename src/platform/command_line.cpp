#include "platform/command_line.h"

namespace hubora {

std::string quoteWindowsArgument(std::string_view arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos)
        return std::string(arg);
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: doubled there, plus one to escape the quote.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out.push_back(c);
    }
    // Before the closing quote they are doubled too, so it stays a closing quote.
    out.append(backslashes * 2, '\\');
    out.push_back('"');
    return out;
}

std::optional<std::string> windowsCommandLine(std::string_view program,
                                              const std::vector<std::string>& args) {
    if (program.find('"') != std::string_view::npos)
        return std::nullopt;
    std::string line;
    line.reserve(program.size() + 2);
    line.push_back('"');
    line.append(program);
    line.push_back('"');
    for (const auto& arg : args)
        line.append(" ").append(quoteWindowsArgument(arg));
    return line;
}

} // namespace hubora
