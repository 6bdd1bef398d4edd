/* The lifecycle test's yardstick: a plain C DLL with the plugin's exports that do next to nothing. What
   the process gains over a thousand loads of this one is what loading and unloading any DLL costs here. */
#include <windows.h>

static unsigned char record[80];

unsigned char* GetPluginInfo(void* unused) {
    (void)unused;
    return record;
}

int InitializePlugin(void) {
    return 0;
}

int ShutdownPlugin(void* unused) {
    (void)unused;
    return 0;
}

int Help(const wchar_t* name) {
    (void)name;
    return 0;
}

int Usage(const wchar_t* name, wchar_t* buffer) {
    (void)name;
    (void)buffer;
    return 0;
}

int cls(const wchar_t* args) {
    (void)args;
    return 0;
}

int key(void* info) {
    (void)info;
    return 0;
}

int vantleopts(const wchar_t* args) {
    (void)args;
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
