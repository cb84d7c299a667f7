#include "platform/icon_extractor.h"

#include "platform/png_writer.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hubora {
namespace {

// Owns the GDI objects one extraction creates.
struct IconParts {
    HICON icon = nullptr;
    ICONINFO info{};
    IconParts() = default;
    IconParts(const IconParts&) = delete;
    IconParts& operator=(const IconParts&) = delete;
    ~IconParts() {
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
        if (icon)
            ::DestroyIcon(icon);
    }
};

// The bitmap's pixels as 32-bit top-down rows (blue, green, red, alpha per pixel).
std::vector<std::uint8_t> pixelsOf(HBITMAP bitmap, LONG width, LONG height) {
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    request.bmiHeader.biWidth = width;
    request.bmiHeader.biHeight = -height;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                                 &request, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != height)
        pixels.clear();
    return pixels;
}

bool hasAlphaChannel(const std::vector<std::uint8_t>& bgra) {
    for (std::size_t i = 3; i < bgra.size(); i += 4)
        if (bgra[i] != 0)
            return true;
    return false;
}

// Icons without an alpha channel keep their transparency in the AND mask: a set bit is clear.
void alphaFromMask(std::vector<std::uint8_t>& bgra, HBITMAP mask, LONG width, LONG height) {
    const std::vector<std::uint8_t> maskPixels = pixelsOf(mask, width, height);
    for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
        const bool clear = !maskPixels.empty() && maskPixels[i] != 0;
        bgra[i + 3] = clear ? 0 : 0xFF;
    }
}

std::string toPng(std::vector<std::uint8_t>& bgra, LONG width, LONG height) {
    for (std::size_t i = 0; i + 3 < bgra.size(); i += 4)
        std::swap(bgra[i], bgra[i + 2]);
    return encodeRgbaPng(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                         bgra);
}

} // namespace

std::optional<std::string> extractAssociatedIconPng(std::string_view path) {
    // The call may write the path of the file the icon came from into the buffer.
    std::wstring buffer = toWide(path);
    buffer.resize(std::max<std::size_t>(buffer.size() + 1, MAX_PATH), L'\0');
    WORD index = 0;
    IconParts parts;
    parts.icon = ::ExtractAssociatedIconW(nullptr, buffer.data(), &index);
    if (!parts.icon || !::GetIconInfo(parts.icon, &parts.info) || !parts.info.hbmColor)
        return std::nullopt;
    BITMAP colour{};
    if (!::GetObjectW(parts.info.hbmColor, sizeof colour, &colour) || colour.bmWidth <= 0 ||
        colour.bmHeight <= 0)
        return std::nullopt;
    std::vector<std::uint8_t> bgra = pixelsOf(parts.info.hbmColor, colour.bmWidth, colour.bmHeight);
    if (bgra.empty())
        return std::nullopt;
    if (!hasAlphaChannel(bgra))
        alphaFromMask(bgra, parts.info.hbmMask, colour.bmWidth, colour.bmHeight);
    std::string png = toPng(bgra, colour.bmWidth, colour.bmHeight);
    if (png.empty())
        return std::nullopt;
    return png;
}

} // namespace hubora
