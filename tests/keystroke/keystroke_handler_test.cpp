// The keystroke handler with the live keyboard (modifiers held through SendInput), the real foreground
// window and the recording host library, which counts the beeps.
#include "keystroke/keystroke_handler.h"

#include "host/host_version.h"
#include "recorder.h"
#include "settings/settings_store.h"
#include "support/call_ledgers.h"
#include "support/call_trace.h"
#include "support/console_fixture.h"
#include "support/foreground.h"
#include "support/foreground_lock.h"
#include "support/frame_fixture.h"
#include "support/import_hook.h"
#include "support/settings_records.h"
#include "support/wide_text.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Registered while statics are initialized, so both environments are set up before the first test
// and torn down after the last, in reverse order. googletest owns and deletes the objects.
const auto* const console = ::testing::AddGlobalTestEnvironment(new OwnConsole);
const auto* const foregroundLock = ::testing::AddGlobalTestEnvironment(new LockedForeground);

using KeyStateFn = SHORT(WINAPI*)(int);
KeyStateFn realKeyState;
std::atomic<int> keyStateReads;
// A key the test pressed and let go: its next read also says so (bit 0, "pressed since the last read"), as
// Windows documents, where the platform does not (Wine 8 never sets it for VK_CONTROL: measured).
std::atomic<int> letGoKey;
// Set where the platform holds the left Shift key for input of the right one (Wine 8: measured): the two
// keys' states are then read the other way round, as Windows reports a right Shift key held.
std::atomic<bool> shiftKeysSwapped;
SHORT WINAPI CountingKeyState(int key) {
    ++keyStateReads;
    if (shiftKeysSwapped && (key == VK_LSHIFT || key == VK_RSHIFT))
        key = key == VK_LSHIFT ? VK_RSHIFT : VK_LSHIFT;
    SHORT state = realKeyState(key);
    int expected = key;
    if (letGoKey.compare_exchange_strong(expected, 0)) state = static_cast<SHORT>(state | 1);
    return state;
}

// With RightCtrlAlt or RightShift, the right-hand keys of those modifiers are held instead of the left ones:
// each counts as its modifier as much as the left one.
enum Held { None = 0, Shift = 1, Ctrl = 2, Alt = 4, RightCtrlAlt = 8, RightShift = 16 };

void Send(int held, DWORD flags) {
    struct Key {
        Held bit;
        int vk;
        Held right;
        int rightVk;
        DWORD rightFlags; // the right Ctrl and Alt keys are extended keys
    };
    const Key keys[] = {{Ctrl, VK_CONTROL, RightCtrlAlt, VK_RCONTROL, KEYEVENTF_EXTENDEDKEY},
                        {Shift, VK_SHIFT, RightShift, VK_RSHIFT, 0},
                        {Alt, VK_MENU, RightCtrlAlt, VK_RMENU, KEYEVENTF_EXTENDEDKEY}};
    std::vector<INPUT> inputs;
    for (const Key& key : keys) {
        if (!(held & key.bit)) continue;
        const bool right = (held & key.right) != 0;
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(right ? key.rightVk : key.vk);
        // The scan code tells the two Shift keys apart, which share no extended flag.
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(input.ki.wVk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags | (right ? key.rightFlags : 0);
        inputs.push_back(input);
    }
    if (inputs.empty()) return;
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    EXPECT_EQ(inputs.size(), sent) << "the modifier keys were refused: error " << GetLastError();
}

// Modifier keys held down for the life of this object.
class Holding {
  public:
    explicit Holding(int held) : held_(held) { Send(held, 0); }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;
    // Runs on every way out of the scope, so a failed assertion does not leave a modifier down on
    // the real keyboard.
    ~Holding() { Send(held_, KEYEVENTF_KEYUP); }

  private:
    int held_;
};

bool IsDown(int vk) {
    // The high bit says the key is down now; the low one, a press since an earlier call, is masked
    // out.
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

// A keystroke record as the host lays it out, the host's bytes filled with a pattern, and the name in a
// buffer with a guard after it.
struct Record {
    // The code lies at offset 0 and the name pointer at 48, eight bytes long, so the layout holds
    // for a 64-bit build; the remaining bytes keep the 0xA5 pattern.
    alignas(8) unsigned char bytes[96];
    wchar_t name[40];

    Record(std::int32_t code, const wchar_t* keyName) {
        std::memset(bytes, 0xA5, sizeof bytes);
        std::memcpy(bytes, &code, sizeof code);
        // Everything after the name stays '#', and a test reads one unit beyond the ending zero,
        // so a name can have at most 38 characters.
        std::wmemset(name, L'#', 40);
        wchar_t* pointer = nullptr;
        if (keyName) {
            std::wcscpy(name, keyName);
            pointer = name;
        }
        std::memcpy(bytes + 48, &pointer, sizeof pointer);
    }
    KeystrokeInfo* info() { return reinterpret_cast<KeystrokeInfo*>(bytes); }
    std::int32_t code() const {
        std::int32_t c;
        std::memcpy(&c, bytes, sizeof c);
        return c;
    }
    bool hostBytesKept() const {
        wchar_t* pointer;
        std::memcpy(&pointer, bytes + 48, sizeof pointer);
        // The pointer may be kept or set to null, but not aimed elsewhere. The code in bytes 0 to
        // 3 is left out below, since the handler clears it on a match.
        if (pointer && pointer != name) return false;
        for (size_t i = 4; i < sizeof bytes; ++i) {
            if ((i < 48 || i >= 56) && bytes[i] != 0xA5) return false;
        }
        return true;
    }
};

class KeystrokeHandler : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(HookImportAs("GetAsyncKeyState", &CountingKeyState, &realKeyState));
    }
    void SetUp() override {
        Recorder_Reset();
        PluginSettings = factorySettings;
        PluginSettings.hatchTime = 1;
        // With a window in front that is no host frame, a match has no view to repaint and beeps,
        // which makes it countable.
        elsewhere =
            std::make_unique<TestWindow>(elsewhereClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 60, 60);
        ASSERT_TRUE(BringToFront(elsewhere->get()));
    }
    void TearDown() override {
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            EXPECT_FALSE(IsDown(vk)) << "a modifier was left held";
        elsewhere.reset();
        PumpMessagesFor(5);
    }
    // Sets the two globals together as ProbeHostVersion would: 23 gives the legacy scheme, 24 the
    // keystroke names.
    static void UseHost(std::uint32_t version) {
        hostVersion = version;
        keystrokeNames = version >= 24 ? 1 : 0;
    }
    TestClass elsewhereClass{L"SomeOtherProgram"};
    std::unique_ptr<TestWindow> elsewhere;
};

TEST_F(KeystrokeHandler, WithoutAHotkeyTheRecordIsNotEvenRead) {
    UseHost(33);
    PluginSettings.hotkey = 0;
    // The null record makes the point: with no hotkey set, key must return before it looks at the
    // record.
    EXPECT_EQ(0, key(nullptr));
    Record record(0x1003F, L"F5");
    EXPECT_EQ(0, key(record.info()));
    EXPECT_EQ(0x1003F, record.code());
    EXPECT_STREQ(L"F5", record.name);
}

// Every case runs with a window of some other program in front, so a match beeps (error beep on).
TEST_F(KeystrokeHandler, TakesTheHotkeyByCodeOrNameWithTheLiveModifiersAndPassesOtherKeysOn) {
    struct Case {
        const char* what;
        std::uint32_t version;
        std::uint32_t hotkey;
        std::int32_t code;
        const wchar_t* name;
        int held;
        bool match;
    } cases[] = {
        {"legacy host ignores names", 23, 0x1003F, 0, L"F5", None, false},
        {"named host, F5 by name", 33, 0x1003F, 0, L"F5", None, true},
        {"named host, name with its modifiers held", 33, 0x30054, 0, L"Ctrl-Shift-F1", Ctrl | Shift, true},
        {"named host, the name carries the modifiers", 33, 0x30054, 0, L"Ctrl-Shift-F1", None, true},
        {"named host, other key by name", 33, 0x1003F, 0, L"Ctrl-Shift-F1", Ctrl | Shift, false},
        {"named host, no name", 33, 0x1003F, 0, nullptr, None, false},
        {"named host, a name that is no key", 33, 0x1003F, 0, L"Nothing", None, false},
        {"named host, a character key", 33, 0x1003F, 0, L"A", None, false},
        {"named host, a code is taken as it comes", 33, 0x1003F, 0x1003B, L"F5", None, false},
        {"named host, code and no name", 33, 0x1003F, 0x1003F, nullptr, None, true},
        {"legacy Ctrl-Shift-F1", 23, 0x30054, 0x10054, nullptr, Ctrl | Shift, true},
        {"legacy Shift-F1 without Ctrl", 23, 0x30054, 0x10054, nullptr, Shift, false},
        {"legacy Ctrl-Alt", 23, 0x5005E, 0x1005E, nullptr, Ctrl | Alt, true},
        {"legacy all three add nothing", 23, 0x1005E, 0x1005E, nullptr, Ctrl | Alt | Shift, true},
        {"legacy all three add nothing (2)", 23, 0x7005E, 0x1005E, nullptr, Ctrl | Alt | Shift, false},
        {"named host, all three", 33, 0x7005E, 0x1005E, nullptr, Ctrl | Alt | Shift, true},
        {"Shift with Alt adds nothing", 33, 0x10054, 0x10054, nullptr, Shift | Alt, true},
        {"a single Ctrl adds nothing", 33, 0x1005E, 0x1005E, nullptr, Ctrl, true},
        {"plain F5 with Ctrl-Shift held", 33, 0x1003F, 0x1003F, nullptr, Ctrl | Shift, false},
        {"legacy host, matching code keeps the name", 23, 0x1003F, 0x1003F, L"F5", None, true},
        // Version 24 is the first that names keystrokes: its name is emptied like any later host's.
        {"first named host, F5 by name", 24, 0x1003F, 0, L"F5", None, true},
        {"first named host, code and name", 24, 0x1003F, 0x1003F, L"F5", None, true},
        {"no version read: the legacy scheme", 0, 0x1003F, 0, L"F5", None, false},
        {"no version read, matching code keeps the name", 0, 0x1003F, 0x1003F, L"F5", None, true},
        {"last named host, F5 by name", 100, 0x1003F, 0, L"F5", None, true},
        // A stored hotkey may be modifier bits alone (the load range takes it): a name that names nothing
        // gives no code, and no bits make it one.
        {"modifier bits alone, a name that is no key", 33, 0x20000, 0, L"Nothing", Ctrl | Shift, false},
        {"Ctrl-Alt bits alone, a name that is no key", 33, 0x40000, 0, L"Ctrl-Alt-Nothing", Ctrl | Alt,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseHost(c.version);
        PluginSettings.hotkey = c.hotkey;
        Recorder_Reset();
        Record record(c.code, c.name);
        {
            Holding held(c.held);
            EXPECT_EQ(0, key(record.info()));
        }
        EXPECT_EQ(c.match ? 0 : c.code, record.code());
        EXPECT_EQ(c.match ? 1 : 0, Recorder_HonkCount());
        if (c.name) {
            bool emptied = c.match && c.version >= 24;
            EXPECT_EQ(emptied ? std::wstring() : std::wstring(c.name), std::wstring(record.name));
            EXPECT_EQ(L'#', record.name[std::wcslen(c.name) + 1]) << "written past the name";
            if (emptied) {
                EXPECT_EQ(std::wstring(c.name).substr(1), std::wstring(record.name + 1));
            }
        }
        EXPECT_TRUE(record.hostBytesKept());
    }
}

TEST_F(KeystrokeHandler, AKeyThatCannotMatchLeavesTheKeyboardUnread) {
    UseHost(33);
    PluginSettings.hotkey = 0x1003F;
    int reads = keyStateReads;
    Record byCode(0x1003B, nullptr);
    Record byName(0, L"Ctrl-Shift-F1");
    key(byCode.info());
    key(byName.info());
    EXPECT_EQ(reads, keyStateReads);
    // A code that differs from the hotkey in any one bit of the host's 17 alone.
    for (int bit = 0; bit < 17; ++bit) {
        const std::int32_t code = 0x1003F ^ (1 << bit);
        Record byOneBit(code, nullptr);
        key(byOneBit.info());
        EXPECT_EQ(reads, keyStateReads) << "bit " << bit;
        EXPECT_EQ(code, byOneBit.code()) << "bit " << bit;
    }
    Record hotkey(0x1003F, nullptr);
    key(hotkey.info());
    EXPECT_EQ(reads + 3, keyStateReads); // Shift, Ctrl and Alt, once each
}

TEST_F(KeystrokeHandler, TheBeepFollowsTheSetting) {
    UseHost(33);
    // Any value but 0 is on: the registry may hold any number there.
    for (std::uint32_t beep : {1u, 0u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
        PluginSettings.errorBeep = beep;
        Recorder_Reset();
        Record record(0, L"F5");
        key(record.info());
        EXPECT_EQ(0, record.code());
        EXPECT_EQ(L'\0', record.name[0]);
        EXPECT_EQ(beep ? 1 : 0, Recorder_HonkCount()) << "error beep " << beep;
    }
}

TEST_F(KeystrokeHandler, WithTheHostFrameInFrontTheViewIsRepaintedWithoutABeep) {
    UseHost(33);
    FrameProcess frame;
    ASSERT_TRUE(frame.StartAttached());
    ASSERT_TRUE(BringToFront(frame.frame()));
    for (std::uint32_t hatchTime : {20u, 0u}) {
        SCOPED_TRACE(testing::Message() << "hatch time " << hatchTime);
        PluginSettings.hatchTime = hatchTime;
        Recorder_Reset();
        ASSERT_TRUE(BringToFront(frame.frame()));
        // Counted before the keystroke, so that paints from an earlier pass are not taken for its
        // repaint. A hatch time of 0 must still repaint the view.
        int paints = frame.viewPaints();
        Record record(0, L"F5");
        key(record.info());
        EXPECT_EQ(0, record.code());
        EXPECT_EQ(L'\0', record.name[0]);
        EXPECT_EQ(0, Recorder_HonkCount());
        EXPECT_TRUE(frame.ViewRepaintedSince(paints));
    }
}

TEST_F(KeystrokeHandler, AFrameThatStopsAnsweringHoldsTheHotkeyOnlyAMoment) {
    UseHost(33);
    PluginSettings.hatchTime = 100;
    std::unique_ptr<Record> record; // a new one for each frame (it points into itself: no copies)
    ExpectAFrameThatStopsAnsweringHoldsOnlyAMoment(
        "hotkey with a 100 ms hatch",
        [&record](FrameProcess& frame) {
            ASSERT_TRUE(BringToFront(frame.frame()));
            Recorder_Reset();
            // A match clears the code and the name, so a used record would no longer match.
            record = std::make_unique<Record>(0, L"F5");
        },
        [&record] { EXPECT_EQ(0, key(record->info())); },
        [&record] {
            EXPECT_EQ(0, record->code());
            EXPECT_EQ(L'\0', record->name[0]);
            EXPECT_EQ(0, Recorder_HonkCount()) << "the view was not found";
        });
}

TEST_F(KeystrokeHandler, AHiddenViewBeeps) {
    UseHost(33);
    FrameProcess frame;
    ASSERT_TRUE(frame.StartAttached(L"--hide-view"));
    ASSERT_TRUE(BringToFront(frame.frame()));
    // With the view hidden the keystroke is still taken and its code cleared, but the handler
    // beeps and the paint count stays as it was.
    int paints = frame.viewPaints();
    Record record(0x1003F, nullptr);
    key(record.info());
    EXPECT_EQ(0, record.code());
    EXPECT_EQ(1, Recorder_HonkCount());
    EXPECT_EQ(paints, frame.viewPaints());
}

// The plugin's bits for each set of modifiers, as documented.
struct ModifierCase {
    int held;
    std::uint32_t legacyBits;
    std::uint32_t namedBits;
};
const ModifierCase modifierCases[] = {
    {None, 0, 0},
    {Shift, 0, 0},
    {Ctrl, 0, 0},
    {Alt, 0, 0},
    {Ctrl | Shift, 0x20000, 0x20000},
    {Ctrl | Alt, 0x40000, 0x40000},
    {Shift | Alt, 0, 0},
    {Ctrl | Alt | Shift, 0, 0x60000},
};

// Holds each set of modifiers (with `hand`'s right-hand keys) on a legacy host (23) and on the first named
// one (24): only a hotkey with exactly the documented bits added to the host's code matches. The host's
// codes: Shift-F1's, an extended key (0x10000 and more), and Ctrl-A's, a character (below 0x100), so that a
// bit added next to the documented ones shows on one of them.
void ExpectDocumentedBitsForEachSet(int hand) {
    for (std::uint32_t version : {23u, 24u}) {
        hostVersion = version;
        keystrokeNames = version >= 24 ? 1 : 0;
        for (const std::int32_t code : {0x10054, 0x1}) {
            for (const ModifierCase& c : modifierCases) {
                SCOPED_TRACE(testing::Message()
                             << "host version " << version << ", code " << code << ", held " << c.held);
                PluginSettings.hotkey =
                    static_cast<std::uint32_t>(code) | (version >= 24 ? c.namedBits : c.legacyBits);
                Record record(code, nullptr);
                {
                    Holding held(c.held | hand);
                    EXPECT_EQ(0, key(record.info()));
                }
                EXPECT_EQ(0, record.code()) << "the hotkey did not match";
            }
        }
    }
}

// Whether, while `held` is held, the platform reports exactly its keys down: each modifier's right-hand or
// left-hand key as asked, and nothing else (a layout whose right Alt key is AltGr adds the left Ctrl key).
bool KeysReadAsHeld(int held) {
    struct Keys {
        Held bit;
        Held right;
        int leftVk;
        int rightVk;
    };
    const Keys keys[] = {{Ctrl, RightCtrlAlt, VK_LCONTROL, VK_RCONTROL},
                         {Shift, RightShift, VK_LSHIFT, VK_RSHIFT},
                         {Alt, RightCtrlAlt, VK_LMENU, VK_RMENU}};
    Holding holding(held);
    bool exact = true;
    for (const Keys& k : keys) {
        const bool down = (held & k.bit) != 0, right = (held & k.right) != 0;
        exact = exact && IsDown(k.leftVk) == (down && !right) && IsDown(k.rightVk) == (down && right);
    }
    return exact;
}

TEST_F(KeystrokeHandler, AddsTheDocumentedBitsForEachSetOfModifiersHeld) {
    ExpectDocumentedBitsForEachSet(None);
}

// The right-hand modifier keys count as their modifiers (GetAsyncKeyState of VK_CONTROL, VK_SHIFT and VK_MENU
// covers both keys, as documented). Where the platform holds the left Shift key for input of the right one
// (Wine 8), the two Shift keys' states are read the other way round, as Windows reports them. A case is
// skipped where the platform cannot hold its keys alone otherwise: a layout whose right Alt key is AltGr
// holds the left Ctrl key with it. They run apart (keystroke_key_state_test), so that a skip reads as its
// own.
TEST_F(KeystrokeHandler, TheRightCtrlAndAltKeysCount) {
    if (!KeysReadAsHeld(Ctrl | Alt | RightCtrlAlt) || !KeysReadAsHeld(Alt | RightCtrlAlt))
        GTEST_SKIP() << "this platform does not hold the right Ctrl and Alt keys alone (AltGr?)";
    ExpectDocumentedBitsForEachSet(RightCtrlAlt);
}

TEST_F(KeystrokeHandler, TheRightShiftKeyCountsAsShift) {
    if (!KeysReadAsHeld(Shift | RightShift) && KeysReadAsHeld(Shift)) shiftKeysSwapped = true;
    const bool held = KeysReadAsHeld(Shift | RightShift);
    if (held) ExpectDocumentedBitsForEachSet(RightShift);
    shiftKeysSwapped = false;
    if (!held) GTEST_SKIP() << "this platform does not hold the right Shift key for input of it";
}

// A modifier pressed and let go before the keystroke is not held: only the key's state now counts, not the
// bit that says it was pressed since the last read. Ctrl is pressed and let go (and its next read says so),
// then Shift held: the candidate gets no bits.
TEST_F(KeystrokeHandler, AModifierLetGoBeforeTheKeystrokeIsNotHeld) {
    UseHost(33);
    PluginSettings.hotkey = 0x10054;
    Send(Ctrl, 0);
    Send(Ctrl, KEYEVENTF_KEYUP);
    letGoKey = VK_CONTROL;
    Record record(0x10054, nullptr);
    {
        Holding held(Shift);
        EXPECT_EQ(0, key(record.info()));
    }
    EXPECT_EQ(0, letGoKey) << "the handler did not read Ctrl";
    letGoKey = 0;
    EXPECT_EQ(0, record.code()) << "Ctrl, let go before the keystroke, was taken as held";
}

using ThreadContextFn = HANDLE(WINAPI*)(HANDLE);
using GetThreadContextFn = HANDLE(WINAPI*)();
using SameContextsFn = BOOL(WINAPI*)(HANDLE, HANDLE);
const HANDLE unawareContext = reinterpret_cast<HANDLE>(-1); // DPI_AWARENESS_CONTEXT_UNAWARE

template <typename Fn> Fn User32(const char* name) {
    return reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// What a match leaves of the host's: its record cleared as documented and nothing else, the console's title,
// the window in front, the modifiers still held, the settings, and the thread's DPI context (unaware here,
// where the platform has contexts per thread, so that the hatch, drawn in the frame's context, must put it
// back). With the frame in front the hatch is held for hatchTime; with another window in front there is no
// hatch, and a beep.
TEST_F(KeystrokeHandler, AMatchLeavesTheHostsThreadAsItFoundIt) {
    UseHost(33);
    ASSERT_TRUE(CountGdiObjects(GetModuleHandleW(nullptr))); // notes each device context taken
    FrameProcess frame;
    ASSERT_TRUE(frame.StartAttached());
    const auto setContext = User32<ThreadContextFn>("SetThreadDpiAwarenessContext");
    const auto getContext = User32<GetThreadContextFn>("GetThreadDpiAwarenessContext");
    const auto sameContexts = User32<SameContextsFn>("AreDpiAwarenessContextsEqual");
    const bool threadContexts = setContext && getContext && sameContexts;
    for (bool frameInFront : {true, false}) {
        SCOPED_TRACE(frameInFront ? "the frame in front" : "another window in front");
        ASSERT_TRUE(BringToFront(frameInFront ? frame.frame() : elsewhere->get()));
        SetConsoleTitleText(L"The host's own title");
        const std::wstring title = ConsoleTitle();
        PluginSettings.hotkey = 0x30054;
        PluginSettings.hatchTime = 20;
        const SettingsRecord settings = PluginSettings;
        const HWND front = GetForegroundWindow();
        Recorder_Reset();
        const int paints = frame.viewPaints();
        const HANDLE previous = threadContexts ? setContext(unawareContext) : nullptr;
        Record record(0, L"Ctrl-Shift-F1");
        std::wstring events;
        {
            Holding held(Ctrl | Shift);
            {
                CallTrace trace;
                ASSERT_TRUE(trace.active());
                EXPECT_EQ(0, key(record.info()));
                events = CallTrace::Events();
            }
            EXPECT_TRUE(IsDown(VK_CONTROL));
            EXPECT_TRUE(IsDown(VK_SHIFT));
            EXPECT_FALSE(IsDown(VK_MENU));
        }
        if (previous) {
            EXPECT_TRUE(sameContexts(unawareContext, getContext())) << "the thread's DPI context was changed";
            setContext(previous);
        }
        EXPECT_EQ(0, record.code());
        EXPECT_EQ(L'\0', record.name[0]);
        EXPECT_EQ(std::wstring(L"trl-Shift-F1"), std::wstring(record.name + 1));
        EXPECT_EQ(L'#', record.name[14]) << "written past the name";
        EXPECT_TRUE(record.hostBytesKept());
        EXPECT_EQ(title, ConsoleTitle());
        EXPECT_EQ(front, GetForegroundWindow());
        EXPECT_EQ(settings, PluginSettings);
        EXPECT_EQ(33u, hostVersion);
        EXPECT_EQ(1, keystrokeNames);
        const size_t hatch = events.find(L"hatch|");
        if (frameInFront) {
            EXPECT_EQ(L"hatch|sleep 20|",
                      hatch == std::wstring::npos ? L"(no hatch) " + events : events.substr(hatch));
            EXPECT_EQ(0, Recorder_HonkCount());
            EXPECT_TRUE(frame.ViewRepaintedSince(paints));
        } else {
            EXPECT_EQ(std::wstring::npos, hatch) << Quoted(events);
            EXPECT_EQ(1, Recorder_HonkCount());
        }
    }
}

} // namespace
