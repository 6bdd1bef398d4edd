// Watching a module's calls of a Windows function: its import table entry is pointed at a replacement, which
// records or fakes something and then (usually) calls the original. Every fixture that watches calls or fakes
// a platform fault is built on this.
#pragma once

#include <windows.h>

namespace import_hook_detail {
int Hook(HMODULE module, const char* functionName, void* replacement, void** original);
} // namespace import_hook_detail

// Points every import of the named function by this program at replacement and stores the original in
// *original, both of the function's own type. True when at least one entry was changed (false when the
// program does not import it).
template <typename Fn> bool HookImportAs(const char* functionName, Fn replacement, Fn* original) {
    return import_hook_detail::Hook(GetModuleHandleW(nullptr), functionName,
                                    reinterpret_cast<void*>(replacement),
                                    reinterpret_cast<void**>(original)) > 0;
}
// The same in the import table of another loaded module (such as Vantle.dll loaded by the test).
template <typename Fn>
bool HookModuleImportAs(HMODULE module, const char* functionName, Fn replacement, Fn* original) {
    return import_hook_detail::Hook(module, functionName, reinterpret_cast<void*>(replacement),
                                    reinterpret_cast<void**>(original)) > 0;
}
