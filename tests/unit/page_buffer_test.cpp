#include "platform/page_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace hubora::test {
namespace {

TEST(PageBufferTest, HoldsExactlyItsCapacityAndMovesWhole) {
    PageBuffer buffer(6);
    buffer.append("abc");
    std::memcpy(buffer.end(), "de", 2);
    buffer.grew(2);
    EXPECT_EQ(buffer.view(), "abcde");
    EXPECT_EQ(buffer.room(), 1u);
    EXPECT_THROW(buffer.append("fg"), std::length_error);
    EXPECT_THROW(buffer.grew(2), std::length_error);
    EXPECT_EQ(buffer.view(), "abcde");

    PageBuffer moved = std::move(buffer);
    EXPECT_EQ(moved.view(), "abcde");
    EXPECT_EQ(buffer.capacity(), 0u); // a moved-from buffer is empty
    buffer = std::move(moved);
    EXPECT_EQ(buffer.view(), "abcde");
    EXPECT_EQ(PageBuffer(0).view(), "");
}

} // namespace
} // namespace hubora::test
