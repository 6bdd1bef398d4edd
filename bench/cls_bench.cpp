// cls /C on a tall buffer against the console's own cost of the same block write, and beside it the
// cost of clearing the same cells with the console's fill calls. Needs a console: the setup makes one.
// Under Wine, moving the cursor (as the host does for cls) now and then sends the console into a phase of
// about 250 ms per block write; a run that shows cls near that figure met such a phase, so run it again.
#include "harness.h"

#include "cls/cls_command.h"
#include "recorder.h"
#include "settings/settings_store.h"
#include "support/console_fixture.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace {

constexpr SHORT width = 120;
constexpr SHORT height = 9999;

std::unique_ptr<ConsoleHandle> console;
std::vector<CHAR_INFO> block;

// A console of this process's own with a 120 x 9999 buffer, opened once and kept for the whole run.
void PrepareConsole() {
    if (!console) {
        FreeConsole();
        AllocConsole();
        console = std::make_unique<ConsoleHandle>();
        SetConsoleScreenBufferSize(console->get(), COORD{width, height});
        // A shown console window repaints after every write, at its own pace, and the next write waits
        // for it: timings then swing between about 25 and 200 ms. Hidden, they measure the writes.
        ShowWindow(GetConsoleWindow(), SW_HIDE);
        CHAR_INFO blank;
        blank.Char.UnicodeChar = L' ';
        blank.Attributes = 0x07;
        block.assign(static_cast<size_t>(width) * height, blank);
    }
    // cls as configured at the factory, but with no cue: there is no frame here anyway.
    PluginSettings = DefaultSettings;
    PluginSettings.clsHatchTime = 0;
    Recorder_Reset();
    Recorder_SetAttribute(0x07);
}

void ClsWholeBuffer() {
    Keep(cls(Opaque(L"/C")));
}

void BareBlockWrite() {
    SMALL_RECT area{0, 0, width - 1, height - 1};
    Keep(WriteConsoleOutputW(console->get(), block.data(), COORD{width, height}, COORD{0, 0}, &area));
}

// The same write from a block allocated and filled for the call, as cls must: the part of cls's cost that
// is the fresh memory rather than the command's own work.
void FreshBlockWrite() {
    const size_t cells = static_cast<size_t>(width) * height;
    auto* fresh = static_cast<CHAR_INFO*>(HeapAlloc(GetProcessHeap(), 0, cells * sizeof(CHAR_INFO)));
    if (!fresh) return;
    for (size_t i = 0; i < cells; ++i)
        fresh[i] = block[0];
    SMALL_RECT area{0, 0, width - 1, height - 1};
    Keep(WriteConsoleOutputW(console->get(), fresh, COORD{width, height}, COORD{0, 0}, &area));
    HeapFree(GetProcessHeap(), 0, fresh);
}

void FillCalls() {
    DWORD done = 0;
    const DWORD cells = static_cast<DWORD>(width) * height;
    FillConsoleOutputCharacterW(console->get(), L' ', cells, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(console->get(), 0x07, cells, COORD{0, 0}, &done);
    Keep(done);
}

const int registered[] = {
    RegisterBenchmark("console: one block write of 120 x 9999 cells", nullptr, BareBlockWrite,
                      PrepareConsole),
    RegisterBenchmark("cls /C on 120 x 9999 (no frame, no cue)",
                      "console: one block write of 120 x 9999 cells", ClsWholeBuffer, PrepareConsole),
    RegisterBenchmark("console: 120 x 9999 block write, fresh block",
                      "console: one block write of 120 x 9999 cells", FreshBlockWrite, PrepareConsole),
    RegisterBenchmark("console: fill calls on 120 x 9999 cells",
                      "console: one block write of 120 x 9999 cells", FillCalls, PrepareConsole),
};

} // namespace
