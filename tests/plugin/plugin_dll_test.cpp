// The built Vantle.dll, loaded the way the host loads it.
#include "plugin/plugin_exports.h"

#include "recorder.h"
#include "support/recorded.h"
#include "support/expected_texts.h"
#include "support/import_hook.h"
#include "support/platform.h"
#include "support/registry_fixture.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

const wchar_t* TextAt(const unsigned char* record, int offset) {
    const wchar_t* p;
    std::memcpy(&p, record + offset, sizeof p);
    return p;
}

int IntAt(const unsigned char* record, int offset) {
    int v;
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}

class PluginDll : public RegistryTest {};

// Whether this program was DPI aware before anything of the plugin ran. It has no manifest that declares it
// aware, so Windows starts it unaware (documented), and so does Wine 10; Wine 8 started every process aware
// (measured), where the start proves nothing of the plugin's call.
const bool dpiAwareAtStart = IsProcessDPIAware() != FALSE;
const bool platformStartsProcessesAware = RunningOnWine() && WineMajorVersion() < 10;

// The call is watched where the plugin looks it up, through Vantle.dll's import of GetProcAddress: on Wine 8
// the process's state proves nothing, on Windows and Wine 10 it shows the call's effect as well.
decltype(&GetProcAddress) realGetProcAddress;
int dpiAwareCalls;
bool systemHasDpiAwareness = true;

BOOL WINAPI CountingSetProcessDpiAware() {
    ++dpiAwareCalls;
    return SetProcessDPIAware();
}

FARPROC WINAPI WatchedGetProcAddress(HMODULE module, LPCSTR name) {
    if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 && std::strcmp(name, "SetProcessDPIAware") == 0)
        return systemHasDpiAwareness
                   ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&CountingSetProcessDpiAware))
                   : nullptr;
    return realGetProcAddress(module, name);
}

// The first case of this program (googletest runs them in the order they are defined), so that nothing of the
// plugin has made the process aware before it. The system without SetProcessDPIAware first, the process then
// stays as it started; then with it: one call, and the process aware, which where it started unaware is the
// call's doing.
TEST_F(PluginDll, StartUpMakesTheProcessDpiAwareOnceAndDoesWithoutWhereTheSystemCannot) {
    ASSERT_EQ(dpiAwareAtStart, IsProcessDPIAware() != FALSE)
        << "the process became DPI aware before this case, which must run first";
    if (!platformStartsProcessesAware) {
        EXPECT_FALSE(dpiAwareAtStart) << "a program without a manifest starts unaware";
    }
    for (bool available : {false, true}) {
        SCOPED_TRACE(available ? "the system has SetProcessDPIAware"
                               : "the system has no SetProcessDPIAware");
        LoadedPlugin dll;
        ASSERT_TRUE(dll.found);
        ASSERT_TRUE(
            HookModuleImportAs(dll.module, "GetProcAddress", &WatchedGetProcAddress, &realGetProcAddress));
        systemHasDpiAwareness = available;
        dpiAwareCalls = 0;
        PutDword(Root::User, L"Hotkey", 0x1003B); // F1: start-up goes on to read the settings
        Recorder_Reset();
        EXPECT_EQ(0, dll.exports.initializePlugin());
        EXPECT_EQ(available ? 1 : 0, dpiAwareCalls);
        EXPECT_EQ(available || dpiAwareAtStart, IsProcessDPIAware() != FALSE);
        EXPECT_EQ(expected::LoadLine(L"F1"), recorded::Stdout());
    }
}

TEST_F(PluginDll, DescribesItselfInTheEightyByteRecordBeforeAndAfterStartUp) {
    LoadedPlugin dll;
    ASSERT_TRUE(dll.found);
    const auto info = dll.exports.getPluginInfo;
    const auto init = dll.exports.initializePlugin;

    unsigned char* first = info(nullptr);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ(L"Vantle", TextAt(first, 0));
    EXPECT_STREQ(expected::authorName, TextAt(first, 8));
    EXPECT_STREQ(expected::authorEmail, TextAt(first, 16));
    EXPECT_STREQ(expected::webPage, TextAt(first, 24));
    EXPECT_STREQ(L"Vantle plugin", TextAt(first, 32));
    EXPECT_STREQ(L"cls,vantleopts,*key", TextAt(first, 40));
    EXPECT_EQ(1, IntAt(first, 48));
    EXPECT_EQ(0, IntAt(first, 52));
    EXPECT_EQ(1, IntAt(first, 56));
    for (int i = 60; i < 80; ++i)
        EXPECT_EQ(0, first[i]) << "reserved byte " << i;
    std::vector<unsigned char> before(first, first + 80);

    Recorder_Reset();
    EXPECT_EQ(0, init());
    unsigned char* second = info(reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(first, second);
    EXPECT_EQ(0, std::memcmp(before.data(), second, 80));
}

TEST_F(PluginDll, ShutsDownCleanlyBeforeAndAfterStartUp) {
    LoadedPlugin dll;
    ASSERT_TRUE(dll.found);
    const auto init = dll.exports.initializePlugin;
    const auto shutdown = dll.exports.shutdownPlugin;
    EXPECT_EQ(0, shutdown(nullptr));
    Recorder_Reset();
    EXPECT_EQ(0, init());
    EXPECT_EQ(0, shutdown(nullptr));
    EXPECT_EQ(0, shutdown(nullptr));
}

std::wstring VersionString(const std::vector<unsigned char>& block, const wchar_t* key) {
    std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &size) || !value) return L"<missing>";
    return static_cast<const wchar_t*>(value);
}

TEST(VersionResource, NamesTheProductVersionAndBuild) {
    wchar_t path[MAX_PATH];
    LoadedPlugin dll;
    ASSERT_TRUE(GetModuleFileNameW(dll.module, path, MAX_PATH));
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
    EXPECT_EQ(0x00010001u, fixed->dwFileVersionLS);
    EXPECT_EQ(0x00010000u, fixed->dwProductVersionMS);
    EXPECT_EQ(0x00010001u, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed->dwFileType);
    EXPECT_EQ(0x40004u, fixed->dwFileOS);
    EXPECT_EQ(0u, fixed->dwFileFlags);

    struct {
        WORD language, codePage;
    }* translation = nullptr;
    UINT translationSize = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &translationSize));
    EXPECT_EQ(0x0409, translation->language);
    EXPECT_EQ(1200, translation->codePage);

    EXPECT_EQ(L"Vantle plugin for Take Command", VersionString(block, L"FileDescription"));
    EXPECT_EQ(L"1.0.1.1", VersionString(block, L"FileVersion"));
    EXPECT_EQ(L"Vantle", VersionString(block, L"InternalName"));
    EXPECT_EQ(L"Vantle.dll", VersionString(block, L"OriginalFilename"));
    EXPECT_EQ(L"Vantle plugin", VersionString(block, L"ProductName"));
    EXPECT_EQ(L"1.0.1.1  (x64)", VersionString(block, L"ProductVersion"));
    EXPECT_NE(L"<missing>", VersionString(block, L"CompanyName"));
    EXPECT_NE(L"<missing>", VersionString(block, L"LegalCopyright"));
    EXPECT_GT(VersionString(block, L"Built On").size(), 0u);
    // "YYYY-MM-DD hh:mm:ss"
    std::wstring build = VersionString(block, L"Build");
    ASSERT_EQ(19u, build.size()) << Quoted(build);
    for (size_t i = 0; i < build.size(); ++i) {
        wchar_t expected = i == 4 || i == 7 ? L'-' : i == 10 ? L' ' : i == 13 || i == 16 ? L':' : L'0';
        if (expected == L'0')
            EXPECT_TRUE(std::iswdigit(build[i])) << i;
        else
            EXPECT_EQ(expected, build[i]) << i;
    }
}

} // namespace
