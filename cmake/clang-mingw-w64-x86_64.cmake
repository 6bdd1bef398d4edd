# Cross toolchain: the same target built with Debian's clang and lld instead of GCC, against mingw-w64's
# headers and libraries and the C++ library of mingw-w64's GCC (posix threads), as a Windows engineer's clang
# for MinGW (llvm-mingw, MSYS2's CLANG64) builds it.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-target.cmake)
# LLVM's binutils too, as MSYS2's CLANG64 has them: besides the shared ones, the resource compiler
# (llvm-windres, GNU windres's options over llvm-rc) and the archiver.
include(${CMAKE_CURRENT_LIST_DIR}/llvm-tools.cmake)
set(CMAKE_RC_COMPILER ${VANTLE_LLVM_BIN}/llvm-windres)
set(CMAKE_AR ${VANTLE_LLVM_BIN}/llvm-ar)
set(CMAKE_RANLIB ${VANTLE_LLVM_BIN}/llvm-ranlib)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${TOOLCHAIN_PREFIX})
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=lld)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -fuse-ld=lld)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -fuse-ld=lld)

# Debian names GCC's folders by thread model ("12-posix", "12-win32"), which clang before 16 does not take for
# a GCC version, so it finds no C++ library: name the posix one, as the GCC toolchain uses it (searched before
# any that clang finds itself). Its std::thread and std::mutex stand on winpthread, which the runtime
# libraries name (mingw-w64-target.cmake). Vantle.dll, linked by the C driver, needs neither and gets neither.
execute_process(COMMAND ${TOOLCHAIN_PREFIX}-g++-posix -print-file-name=libstdc++.a
                OUTPUT_VARIABLE gcc_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_lib_dir "${gcc_libstdcxx}" DIRECTORY)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${gcc_lib_dir}/include/c++ ${gcc_lib_dir}/include/c++/${TOOLCHAIN_PREFIX}
                                           ${gcc_lib_dir}/include/c++/backward)
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${gcc_lib_dir}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -L${gcc_lib_dir}")
