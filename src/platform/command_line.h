#pragma once
// Windows passes a program one command-line string that the program splits itself
// (CommandLineToArgvW and the C runtime agree on the rules). Building that string with those
// rules is what keeps an argument from becoming two, or from ending the quoting early.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

// One argument, quoted only when it needs to be.
std::string quoteWindowsArgument(std::string_view arg);

// The program (always quoted; it cannot hold a quote character) followed by its arguments;
// nothing when the program name holds a quote.
std::optional<std::string> windowsCommandLine(std::string_view program,
                                              const std::vector<std::string>& args);

} // namespace hubora
