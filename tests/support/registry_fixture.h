// Tests that touch the registry start from an empty Vantle key under both roots and leave none behind. Every
// test program works in a scratch registry of its own run (scratch_registry_init.cpp), never in the user's.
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
// Expects the per-user key to hold the seven values and no other, each named letter for letter as documented
// (the registry itself compares names without case), each a REG_DWORD of 4 bytes holding the record's field.
void ExpectUserValues(const SettingsRecord& expected);
// Expects each key on the per-user path to be named letter for letter as documented.
void ExpectUserKeyPathAsWritten();
