# Toolchain of the `windows` preset: 64-bit Windows programs built with MinGW-w64 GCC (POSIX threads).
# On Debian it cross-compiles with the x86_64-w64-mingw32 tools and finds the libraries only in the prefix
# scripts/windows.sh builds them into. On Windows (an MSYS2 MinGW64 shell) the compilers and libraries on
# the PATH are already the right ones and nothing is set here.
if(CMAKE_HOST_WIN32)
    return()
endif()

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)

if(NOT BRINELORE_WINDOWS_PREFIX)
    if(DEFINED ENV{XDG_CACHE_HOME})
        set(BRINELORE_WINDOWS_PREFIX $ENV{XDG_CACHE_HOME}/brinelore/win64)
    else()
        set(BRINELORE_WINDOWS_PREFIX $ENV{HOME}/.cache/brinelore/win64)
    endif()
endif()
set(BRINELORE_WINDOWS_PREFIX ${BRINELORE_WINDOWS_PREFIX} CACHE PATH
    "Folder of the cross-built libraries (scripts/windows.sh)")
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRINELORE_WINDOWS_PREFIX)

# Headers, libraries and package configurations come from MinGW-w64 and the prefix alone, never from the
# build machine; programs (glad, pkg-config) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${BRINELORE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${BRINELORE_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(IMGUI_BACKENDS_DIR ${BRINELORE_WINDOWS_PREFIX}/share/imgui/backends)

# The GCC runtime, the C++ library and winpthreads are linked in, so a program needs no MinGW DLL beside
# it. Assimp's package configuration names minizip without a folder, hence the library path (quoted: the
# flags are a command line, and the prefix may hold a space).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static \"-L${BRINELORE_WINDOWS_PREFIX}/lib\"")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static \"-L${BRINELORE_WINDOWS_PREFIX}/lib\"")
