#include "core/base64.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(Base64Decode, StandardAlphabetWithPadding) {
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"", ""},        {"Zg==", "f"},          {"Zm8=", "fo"},
        {"Zm9v", "foo"}, {"Zm9vYmFy", "foobar"}, {"+/8=", "\xfb\xff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base64Decode(c.text), std::string(c.bytes)) << c.text;
}

TEST(Base64Decode, RefusesEveryOtherSpelling) {
    for (const char* text : {
             "Zg",       // padding left out
             "Zg=",      // padding cut short
             "Z===",     // too much padding
             "Zg==Zg==", // padding inside
             "Zh==",     // stray bits in the last group
             "Zm9=",     // the same with one "="
             "-_8=",     // the URL alphabet
             "Zm 9v",    // white space
             "Zm9v\n",   // a line end
             "Zm9v====", // a group of padding
         })
        EXPECT_FALSE(base64Decode(text)) << text;
}

} // namespace
} // namespace hubora
