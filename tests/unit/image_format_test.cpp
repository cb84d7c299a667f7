#include "core/image_format.h"

#include <gtest/gtest.h>

#include <string>

namespace hubora {
namespace {

using namespace std::string_literals;

TEST(ImageFormatTest, KindIsToldFromTheBytes) {
    struct Case {
        std::string bytes;
        std::optional<ImageFormat> format;
    };
    const Case cases[] = {
        {"\x89PNG\r\n\x1a\n\0\0"s, ImageFormat::Png},
        {"\x89PNG\r\n"s, std::nullopt},
        {"\0\0\1\0\2\0"s, ImageFormat::Ico},
        {"\0\0\2\0\1\0"s, std::nullopt}, // a cursor
        {"GIF87a..", ImageFormat::Gif},
        {"GIF89a..", ImageFormat::Gif},
        {"GIF88b..", std::nullopt},
        {"\xff\xd8\xff\xdb"s, ImageFormat::Jpeg},
        {"RIFF\0\0\0\0WEBPVP8 "s, ImageFormat::Webp},
        {"RIFF\0\0\0\0WAVEfmt "s, std::nullopt},
        {"RIFF\0\0"s, std::nullopt},
        {"BM\x36\0\0\0"s, ImageFormat::Bmp},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>", ImageFormat::Svg},
        {"<svg>", ImageFormat::Svg},
        {"\xef\xbb\xbf\n <?xml version=\"1.0\"?><!-- made by hand -->\n"
         "<!DOCTYPE svg [ <!ENTITY a \"b>\"> ]>\t<svg\nwidth=\"1\"/>",
         ImageFormat::Svg},
        {"<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\"><svg/>", ImageFormat::Svg},
        {"<svgx/>", std::nullopt},
        {"<html><svg></svg></html>", std::nullopt},
        {"<!-- <svg> never closed", std::nullopt},
        {"<?xml version=\"1.0\"", std::nullopt},
        {"plain text", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sniffImageFormat(c.bytes), c.format) << c.bytes;
}

TEST(ImageFormatTest, ContentTypes) {
    const std::pair<ImageFormat, std::string_view> cases[] = {
        {ImageFormat::Png, "image/png"},     {ImageFormat::Ico, "image/x-icon"},
        {ImageFormat::Svg, "image/svg+xml"}, {ImageFormat::Gif, "image/gif"},
        {ImageFormat::Jpeg, "image/jpeg"},   {ImageFormat::Webp, "image/webp"},
        {ImageFormat::Bmp, "image/bmp"},
    };
    for (const auto& [format, type] : cases)
        EXPECT_EQ(imageContentType(format), type);
}

} // namespace
} // namespace hubora
