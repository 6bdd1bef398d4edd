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

// Deletes the per-user settings key over and over on another thread while alive. A value write to the
// key after it was opened then fails for real when the key vanishes under the handle.
class SettingsKeyDeleter {
  public:
    SettingsKeyDeleter();
    ~SettingsKeyDeleter();
    SettingsKeyDeleter(const SettingsKeyDeleter&) = delete;
    SettingsKeyDeleter& operator=(const SettingsKeyDeleter&) = delete;

  private:
    struct State;
    State* state_;
};
