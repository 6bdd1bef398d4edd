// The record GetPluginInfo hands to the host. Its layout is an interface between separately built
// modules (64-bit, natural alignment), so the offsets are checked at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

struct PluginInfoRecord {
    const wchar_t* pluginName;
    const wchar_t* authorName;
    const wchar_t* authorEmail;
    const wchar_t* webPage;
    const wchar_t* description;
    const wchar_t* functionList;
    std::int32_t versionMajor;
    std::int32_t versionMinor;
    std::int32_t versionBuild;
    std::uint8_t reserved[20]; // the host's; the plugin leaves it zero
};

static_assert(offsetof(PluginInfoRecord, functionList) == 40);
static_assert(offsetof(PluginInfoRecord, versionMajor) == 48);
static_assert(offsetof(PluginInfoRecord, reserved) == 60);
static_assert(sizeof(PluginInfoRecord) == 80);

extern PluginInfoRecord PluginInfo;
