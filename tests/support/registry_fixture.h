// Tests that touch the registry start from an empty Vantle key under both roots and leave none behind.
#pragma once

#include <gtest/gtest.h>

#include "settings/settings_store.h"

#include <cstdint>

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

enum class Root { User, Machine };

void DeleteVantleKeys();
// Writes a value of any type and size under Software\DEVodevur\Vantle of the given root.
void PutValue(Root root, const wchar_t* name, unsigned long type, const void* data, unsigned long size);
void PutDword(Root root, const wchar_t* name, std::uint32_t value);
// Reads a per-user REG_DWORD; false when it is missing or of another type.
bool GetUserDword(const wchar_t* name, std::uint32_t* value);
// Expects all seven per-user values, as REG_DWORD, to hold the record's fields.
void ExpectUserValues(const SettingsRecord& expected);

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
    struct HKEY__* volatileKey_ = nullptr;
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
