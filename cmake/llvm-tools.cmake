# LLVM's own tools beside the clang on the PATH: Debian installs them under /usr/lib/llvm-N/bin, with
# unversioned names only for some, and the clang on the PATH says which N. Sets VANTLE_LLVM_BIN, and the tools
# both LLVM toolchains use: the import library maker (for the host's .def) and the DLL check's table readers.
find_program(VANTLE_CLANG clang REQUIRED)
file(REAL_PATH "${VANTLE_CLANG}" clang_real)
get_filename_component(VANTLE_LLVM_BIN "${clang_real}" DIRECTORY)
set(CMAKE_DLLTOOL ${VANTLE_LLVM_BIN}/llvm-dlltool)
set(CMAKE_OBJDUMP ${VANTLE_LLVM_BIN}/llvm-objdump)
set(CMAKE_NM ${VANTLE_LLVM_BIN}/llvm-nm)
