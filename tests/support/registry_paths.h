// Where the plugin keeps its settings, as its documentation names the keys (never taken from the plugin's own
// constants: a key renamed in the plugin must fail the tests, since every user would lose their settings).
// Below HKEY_CURRENT_USER (read and written) and HKEY_LOCAL_MACHINE (read only).
#pragma once

// The maker's key, which holds the plugin's.
inline constexpr const wchar_t* makerKeyPath = L"Software\\DEVodevur";
inline constexpr const wchar_t* vantleKeyPath = L"Software\\DEVodevur\\Vantle";
