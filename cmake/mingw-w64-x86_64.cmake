# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the "posix"
# thread model, which std::thread and std::mutex need). Used by scripts/windows-check:
#
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The test programs run under Wine when it is installed (Debian's wine64), so that ctest and the
# test discovery run them as they would run native ones.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KTV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KTV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KTV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KTV_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW-w64 tree only, never from the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${KTV_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own runtime (libstdc++, libgcc, winpthread) linked in, so that a program runs
# without its DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(KTV_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KTV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KTV_WINE})
endif()
