// The options command's usage text: written for "/?" and "/??", and shown by the host's help requests.
#pragma once

extern const wchar_t optionsUsageText[];
