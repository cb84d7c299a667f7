#include "gateway/encode_component.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(EncodeComponentTest, KeepsTheUnreservedSetAndEncodesEveryOtherByte) {
    struct Case {
        std::string_view in, out;
    };
    const Case cases[] = {
        {"AAPL-1.0_~x", "AAPL-1.0_~x"},
        {"a b", "a%20b"},
        {"&", "%26"},
        {"삼성", "%EC%82%BC%EC%84%B1"},
        {"", ""},
        {"+/?#%=:@!*'()", "%2B%2F%3F%23%25%3D%3A%40%21%2A%27%28%29"},
        {std::string_view("\0\x7F\xFF", 3), "%00%7F%FF"},
        {"azAZ09", "azAZ09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeComponent(c.in), c.out) << c.in;
}

} // namespace
} // namespace hubora
