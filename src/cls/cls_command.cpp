// cls: clears the console window (or the whole buffer, or the window after moving the old contents out of
// view), optionally with new colours, then gives the console's view the hatch-and-repaint cue. With the
// hook off it declines at once, so that the host runs its own CLS.
#include "cls/cls_command.h"
#include "cls/cls_arguments.h"
#include "cls/screen_clear.h"

#include "host/host_services.h"
#include "settings/settings_store.h"
#include "window/console_discovery.h"
#include "window/hatch_flash.h"

#include <windows.h>

extern "C" int cls(const wchar_t* args) {
    if (PluginSettings.hookCls == 0) return static_cast<int>(PASS_TO_HOST);
    if (!args) return -1;

    ClsCall call;
    const int argumentResult = ReadClsArguments(args, &call);
    if (argumentResult != clsGoOn) return argumentResult;

    // Looked up before the colours are checked and before the console is touched.
    const HWND view = FindConsoleView(FindHostFrame());

    if (ResolveClsColours(&call) != 0) return 1;
    const int result = ClearScreen(call.clear);

    if (view) {
        if (call.hatchTime != 0) Sleep(PluginSettings.clsDelay);
        FlashAndRepaint(view, call.hatchTime);
    }
    return result;
}
