#pragma once
// Text helpers shared by every subsystem. Inside the agent all text is UTF-8 in std::string;
// anything that arrives as bytes or UTF-16 passes through here first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

// Bytes to valid UTF-8: each maximal ill-formed subsequence becomes one U+FFFD.
std::string toValidUtf8(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view units);
// UTF-8 to UTF-16; ill-formed input is repaired first.
std::u16string utf8ToUtf16(std::string_view text);

// Latin-1 bytes (each byte one character) to UTF-8.
std::string latin1ToUtf8(std::string_view bytes);

char asciiLower(char c);
std::string asciiLower(std::string_view text);
// Equal when ASCII letter case is ignored.
bool asciiEqualsIgnoringCase(std::string_view a, std::string_view b);

// The value of one hexadecimal digit of either case, or -1 when `c` is none.
int hexDigitValue(char c);
enum class HexLetters { Lower, Upper };
// Appends `byte` as two hexadecimal digits.
void appendHexByte(std::string& out, unsigned char byte, HexLetters letters = HexLetters::Lower);

// Whether any byte is an ASCII control character (below 0x20, or 0x7F).
bool hasAsciiControl(std::string_view text);

// Removes Unicode white space at both ends.
std::string_view trim(std::string_view text);

// Unsigned decimal with an optional leading '+'; empty text, other characters or overflow fail.
std::optional<std::uint64_t> parseUnsigned(std::string_view text);

// Splits at runs of ASCII white space, dropping empty pieces.
std::vector<std::string_view> splitWhitespace(std::string_view text);

} // namespace hubora
