# Cross build for 64-bit Windows with Debian's MinGW-w64 (the -posix thread model, which
# std::thread and JUCE's threads need). Use: cmake -DCMAKE_TOOLCHAIN_FILE=<this file> ...
# JUCE's CMake package (its functions, the module sources and the native juceaide) is the
# build machine's; everything else is searched for in the MinGW tree only, so that no Linux
# library or header can end up in a Windows binary.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# JUCE's package from the build machine (Debian installs it under the multiarch folder).
file(GLOB juce_package_dirs LIST_DIRECTORIES true /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/JUCE-*)
if(juce_package_dirs)
    list(GET juce_package_dirs 0 JUCE_DIR)
endif()

# Fully static: libgcc, libstdc++ and winpthread go into each binary, so no MinGW runtime DLL
# has to sit beside it. (The C library stays the system's msvcrt.dll.)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# The plug-ins ship without symbol tables, as Windows plug-ins do.
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
