# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread needs). The libraries come from
# tools/build-windows-libs; pass its folder as TB_WINDOWS_PREFIX (the game) or
# CMAKE_FIND_ROOT_PATH (the libraries themselves).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tb_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tb_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tb_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${tb_mingw}-windres)
set(CMAKE_AR ${tb_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${tb_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${tb_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

