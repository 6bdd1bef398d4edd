// Who the plugin is: the values the host sees in PluginInfo, the load line, the options header and the
// version tag line.
#pragma once

#include "vantle_version.h" // generated from version.h.in

inline constexpr const wchar_t* pluginName = L"Vantle";
inline constexpr const wchar_t* description = L"Vantle plugin";
// Everything offered to the host; "*" marks the keystroke handler. Each name is also an export.
inline constexpr const wchar_t* functionList = L"cls,vantleopts,*key";
inline constexpr const wchar_t* authorName = L"The Vantle developers";
inline constexpr const wchar_t* authorEmail = L"vantle@devodevur.example";
inline constexpr const wchar_t* webPage = L"https://devodevur.example/vantle";
inline constexpr int versionMajor = VANTLE_VERSION_MAJOR;
inline constexpr int versionMinor = VANTLE_VERSION_MINOR;
inline constexpr int versionBuild = VANTLE_VERSION_BUILD;
inline constexpr int versionRevision = VANTLE_VERSION_REVISION;
inline constexpr const wchar_t* platformTag = L"x64";

// Writes the version tag line that "/??" of both commands prints after the usage text.
void PrintVersionTagLine();
