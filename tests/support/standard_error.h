// Standard error pointed elsewhere, as a host may between two calls (a redirection, a pipe). OtherErrorHandle
// is a handle that is not the process's standard error: the null device, opened for writing, closed at the
// end of its scope; several alive at once are told apart. StandardErrorAt points the process's standard error
// at one for its scope, and puts back the handle that was there.
#pragma once

#include <windows.h>

class OtherErrorHandle {
  public:
    OtherErrorHandle()
        : handle_(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr)) {}
    ~OtherErrorHandle() {
        if (opened()) CloseHandle(handle_);
    }
    OtherErrorHandle(const OtherErrorHandle&) = delete;
    OtherErrorHandle& operator=(const OtherErrorHandle&) = delete;

    bool opened() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

class StandardErrorAt {
  public:
    explicit StandardErrorAt(HANDLE handle)
        : original_(GetStdHandle(STD_ERROR_HANDLE)),
          pointed_(SetStdHandle(STD_ERROR_HANDLE, handle) != FALSE) {}
    ~StandardErrorAt() { SetStdHandle(STD_ERROR_HANDLE, original_); }
    StandardErrorAt(const StandardErrorAt&) = delete;
    StandardErrorAt& operator=(const StandardErrorAt&) = delete;

    bool pointed() const { return pointed_; }

  private:
    HANDLE original_;
    bool pointed_;
};
