// The host's help requests for the plugin's commands: a message box (Help) or the usage text (Usage).
#pragma once

// 1 when a message box was shown; 0 when the plugin has no help for the name.
extern "C" int Help(const wchar_t* name);
// 1 when the host's buffer (1024 units) holds the usage from the synopsis line on; 0 when the plugin has
// no usage for the name (the buffer is untouched).
extern "C" int Usage(const wchar_t* name, wchar_t* buffer);
