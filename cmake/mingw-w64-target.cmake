# What both cross toolchains share: 64-bit Windows programs built on Linux against mingw-w64's headers and
# libraries (posix threads), run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
# binutils' tools for the target: the resource compiler, the import library maker and the table readers of
# the DLL check (the clang toolchain puts LLVM's in their place).
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_DLLTOOL ${TOOLCHAIN_PREFIX}-dlltool)
set(CMAKE_OBJDUMP ${TOOLCHAIN_PREFIX}-objdump)
set(CMAKE_NM ${TOOLCHAIN_PREFIX}-nm)

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# link.exe links only the libraries a target names. The mingw-w64 drivers add advapi32, shell32 and user32 to
# every link (and CMake's MinGW default seven more), which would let a target that forgets one link here and
# fail under Visual Studio: no default libraries (CMakeLists.txt), and only the runtimes the drivers name for a
# static link, as one group (they call each other both ways). Of Windows' own DLLs only kernel32, which the
# runtimes themselves call. winpthread is linked in only where something calls it (std::thread, libgcc's
# thread-safe parts): never into Vantle.dll, which the DLL check holds it to.
set(VANTLE_C_RUNTIME_LIBRARIES
    "-Wl,--start-group -lmingw32 -lgcc -lgcc_eh -lpthread -lmoldname -lmingwex -lmsvcrt -lkernel32 -Wl,--end-group")
set(VANTLE_CXX_RUNTIME_LIBRARIES "-lstdc++ ${VANTLE_C_RUNTIME_LIBRARIES}")

# Every Windows program built here runs under Wine through this wrapper (ctest uses it too).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
