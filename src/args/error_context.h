// The prefix before every error message: "Vantle plugin: " and, inside a batch file, its name and line.
#pragma once

int PrintErrorContext();
// The standard error handle, for the host's Qprintf. Kept here so the text parsers need no <windows.h>.
void* StandardErrorHandle();
