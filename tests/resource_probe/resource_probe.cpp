// Reads back what a Windows user sees of a program file, as Windows itself reads it: the sizes in
// its main icon group, and each language block of its version information. For scripts/test.
// Usage: resource_probe <file.exe>. Prints "icon <size>" per image, then "<block> <name>=<value>"
// per version string of each translation the file lists.
#include "platform/win32/wide.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct GroupIconHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

constexpr const wchar_t* kVersionNames[] = {L"FileDescription", L"ProductName", L"CompanyName",
                                            L"LegalCopyright",  L"FileVersion", L"ProductVersion",
                                            L"OriginalFilename"};

BOOL CALLBACK firstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    *reinterpret_cast<LPWSTR*>(found) = name;
    return FALSE;
}

void printIcons(const std::wstring& file) {
    const HMODULE module = ::LoadLibraryExW(
        file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return;
    LPWSTR group = nullptr;
    ::EnumResourceNamesW(module, RT_GROUP_ICON, firstName, reinterpret_cast<LONG_PTR>(&group));
    const HRSRC found = group ? ::FindResourceW(module, group, RT_GROUP_ICON) : nullptr;
    const auto* header =
        found ? static_cast<const GroupIconHeader*>(::LockResource(::LoadResource(module, found)))
              : nullptr;
    if (header) {
        const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
        for (WORD i = 0; i < header->count; ++i)
            std::printf("icon %d\n", entries[i].width ? entries[i].width : 256);
    }
    ::FreeLibrary(module);
}

void printVersionBlocks(const std::wstring& file) {
    const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), nullptr);
    std::vector<char> info(size);
    if (!size || !::GetFileVersionInfoW(file.c_str(), 0, size, info.data()))
        return;
    WORD* translations = nullptr;
    UINT bytes = 0;
    if (!::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                          reinterpret_cast<void**>(&translations), &bytes))
        return;
    for (UINT i = 0; i + 1 < bytes / sizeof(WORD); i += 2) {
        wchar_t block[16];
        std::swprintf(block, 16, L"%04x%04x", translations[i], translations[i + 1]);
        for (const wchar_t* name : kVersionNames) {
            const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
            wchar_t* value = nullptr;
            UINT length = 0;
            if (::VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value),
                                 &length) &&
                length > 0)
                std::printf("%s %s=%s\n", hubora::fromWide(block).c_str(),
                            hubora::fromWide(name).c_str(), hubora::fromWide(value).c_str());
        }
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_probe <file.exe>\n");
        return 2;
    }
    printIcons(argv[1]);
    printVersionBlocks(argv[1]);
    return 0;
}
