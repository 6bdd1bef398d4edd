// Watching this program's calls of a Windows function: its import table entry is pointed at a
// replacement, which counts and then calls the original.
#pragma once

#include <windows.h>

// Points every import of the named function at replacement and stores the original in *original.
// Returns the number of entries changed (0 when the program does not import it).
int HookImport(const char* functionName, void* replacement, void** original);
// The same in the import table of another loaded module (such as Vantle.dll loaded by the test).
int HookModuleImport(HMODULE module, const char* functionName, void* replacement, void** original);

// The same, keeping the function's own type for the replacement and the original. True when at least one
// entry was changed.
template <typename Fn> bool HookImportAs(const char* functionName, Fn replacement, Fn* original) {
    return HookImport(functionName, reinterpret_cast<void*>(replacement),
                      reinterpret_cast<void**>(original)) > 0;
}
template <typename Fn>
bool HookModuleImportAs(HMODULE module, const char* functionName, Fn replacement, Fn* original) {
    return HookModuleImport(module, functionName, reinterpret_cast<void*>(replacement),
                            reinterpret_cast<void**>(original)) > 0;
}
