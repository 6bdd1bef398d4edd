# LLVM's own tools beside the clang on the PATH: Debian installs them under /usr/lib/llvm-N/bin, with
# unversioned names only for some, and the clang on the PATH says which N. Sets VANTLE_LLVM_BIN.
find_program(VANTLE_CLANG clang REQUIRED)
file(REAL_PATH "${VANTLE_CLANG}" clang_real)
get_filename_component(VANTLE_LLVM_BIN "${clang_real}" DIRECTORY)
