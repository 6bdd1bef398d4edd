// What a fuzz target sets in the native stand-ins (native_standins.cpp): the registry's saved record, and
// whether saving it fails.
#pragma once

#include "settings/settings_store.h"

extern SettingsRecord savedSettings;
extern bool saveFails;
