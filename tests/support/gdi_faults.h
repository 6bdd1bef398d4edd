// The hatch's drawing failing for real, faked on the calls' way through this program's import table (the
// plugin's code is linked into the test program): no device context, no hatch brush, a rectangle not drawn.
// Installed on top of the call ledgers' counters (CountGdiObjects first), so that the ledgers see what was
// really made and given back.
#pragma once

enum class GdiFault { None, NoDeviceContext, NoHatchBrush, NoRectangle };

// Installs the hooks once; later calls do nothing. False when the program does not import the calls.
bool WatchGdiFaults();
// While armed, every call of that kind fails as the platform reports it (a null handle, FALSE); None disarms.
void FailGdi(GdiFault fault);
