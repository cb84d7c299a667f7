#include "core/outside_text.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(OutsideTextTest, ControlCharactersButTabAreDropped) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\tb", "a\tb"},
        {std::string("a\0b\x01\x1F\x7F", 6), "ab"},
        {"line\r\nbreak\n", "linebreak"},
        {"\xC2\x80x\xC2\x9F", "x"},               // C1 controls
        {"\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"}, // no-break space and the copyright sign stay
        {"\xED\x95\x9C\x01\xEA\xB8\x80", "\xED\x95\x9C\xEA\xB8\x80"},
        {"\xC2", "\xC2"}, // a lone lead byte at the end is no control
        {std::string(1000, '\x01'), ""},
    };
    for (auto c : cases) {
        dropControls(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

} // namespace
} // namespace hubora
