# Cross toolchain: the plugin in the MSVC ABI (x86_64-pc-windows-msvc), the ABI Visual Studio builds, with
# Debian's clang-cl, lld-link, llvm-rc and llvm-dlltool, against the Windows SDK and C runtime headers and the
# PE import libraries of Debian's Wine development package (libwine-dev). No Microsoft tool or SDK is needed.
# Only Vantle.dll is built this way (VANTLE_TESTS stays OFF): the stand-ins and tests meet it at the host's C
# interface, built by the GNU toolchain (the test-msvc preset).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

# The shared LLVM tools (llvm-dlltool makes the host's import library: llvm-lib 14 takes no /def:).
include(${CMAKE_CURRENT_LIST_DIR}/llvm-tools.cmake)
set(CMAKE_C_COMPILER ${VANTLE_LLVM_BIN}/clang-cl)
set(CMAKE_CXX_COMPILER ${VANTLE_LLVM_BIN}/clang-cl)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER ${VANTLE_LLVM_BIN}/lld-link)
set(CMAKE_AR ${VANTLE_LLVM_BIN}/llvm-lib)
set(CMAKE_MT ${VANTLE_LLVM_BIN}/llvm-mt)
set(CMAKE_RC_COMPILER ${VANTLE_LLVM_BIN}/llvm-rc)

# Wine's SDK, and the few C++ wrappers of C headers it lacks (cmake/wine-sdk, seen by this build only).
set(wine_include /usr/include/wine/wine)
set(wine_lib /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
if(NOT EXISTS ${wine_include}/windows/windows.h OR NOT EXISTS ${wine_lib}/libkernel32.a)
    message(FATAL_ERROR "Wine's SDK headers and import libraries are missing (bash scripts/setup installs "
                        "libwine-dev)")
endif()
# Wine's headers read as Microsoft's only with three definitions: WCHAR as wchar_t (otherwise char16_t), its
# inline _InterlockedCompareExchange128 out of the way of clang's builtin of that name, and the Universal CRT's
# declarations (their default; _MSVCR_VER would select msvcrt.dll's), as Visual Studio's headers give.
set(wine_sdk_flags "-imsvc ${CMAKE_CURRENT_LIST_DIR}/wine-sdk -imsvc ${wine_include}/msvcrt \
-imsvc ${wine_include}/windows -DWINE_UNICODE_NATIVE \
-D_InterlockedCompareExchange128=_InterlockedCompareExchange128_wine")
set(CMAKE_C_FLAGS_INIT "${wine_sdk_flags}")
set(CMAKE_CXX_FLAGS_INIT "${wine_sdk_flags}")
set(CMAKE_RC_FLAGS_INIT "-I ${wine_include}/windows")

# lld-link finds a library named X.lib in its /libpath folders, and Wine names its import libraries libX.a:
# a folder of links gives them Microsoft's names. ucrt.lib, as in the Windows SDK, is the Universal CRT's.
set(wine_libs ${CMAKE_BINARY_DIR}/wine-sdk-lib)
file(MAKE_DIRECTORY ${wine_libs})
foreach(lib kernel32 user32 gdi32 advapi32 version shell32)
    file(CREATE_LINK ${wine_lib}/lib${lib}.a ${wine_libs}/${lib}.lib SYMBOLIC)
endforeach()
file(CREATE_LINK ${wine_lib}/libucrtbase.a ${wine_libs}/ucrt.lib SYMBOLIC)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "/libpath:${wine_libs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "/libpath:${wine_libs}")

# Nothing links without the plugin's own link line (no C runtime start-up code is at hand): CMake's compiler
# checks compile only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
