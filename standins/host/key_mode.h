// The shell's "keys" built-in: console key presses go to the plugin's keystroke handler, as the host
// passes them, until Esc.
#pragma once

#include <functional>
#include <string>

using KeyHandlerFn = int (*)(void* record);

// say writes a line for each key: what was passed and whether the plugin consumed it.
void RunKeyMode(KeyHandlerFn handler, const std::function<void(const std::wstring&)>& say);
