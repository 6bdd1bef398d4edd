// The registry refusing the plugin for real, two ways: the settings key cannot be created, or one value write
// is refused once the key is open.
#pragma once

struct HKEY__;

// Points HKEY_CURRENT_USER at a volatile key while alive. A non-volatile key cannot be created below a
// volatile one, so the registry really refuses to create the settings key.
class RefusingUserRoot {
  public:
    RefusingUserRoot();
    ~RefusingUserRoot();
    RefusingUserRoot(const RefusingUserRoot&) = delete;
    RefusingUserRoot& operator=(const RefusingUserRoot&) = delete;
    bool active() const { return volatileKey_ != nullptr; }

  private:
    HKEY__* volatileKey_ = nullptr;
};

// While alive, the n-th registry value write from now on (1 = the next) goes, through this program's import
// table, to a read-only handle of the same key, and the registry refuses it for real; every other write
// passes as it came. No thread and no timing: the same write fails on every run.
class RefusedValueWrite {
  public:
    explicit RefusedValueWrite(int n);
    ~RefusedValueWrite();
    RefusedValueWrite(const RefusedValueWrite&) = delete;
    RefusedValueWrite& operator=(const RefusedValueWrite&) = delete;
    // False when the writes could not be watched (the program does not import RegSetValueExW).
    bool active() const;
    // The writes refused so far (0 or 1).
    int refused() const;
};
