# What JUCE's modules need in the Windows cross build.
#
# Debian's JUCE leaves out its bundled zlib, PNG and JPEG code and includes the system's
# headers instead; on Linux its CMake package links the system libraries. For Windows:
# MinGW's static zlib (libz-mingw-w64-dev), and libpng and libjpeg built for MinGW from
# Debian's source packages by scripts/build-windows-libraries.sh.

set(VELMORA_WINDOWS_LIBRARIES "${CMAKE_BINARY_DIR}/windows-libraries" CACHE PATH
    "Where scripts/build-windows-libraries.sh put the MinGW builds of libpng and libjpeg")

foreach(library libpng16.a libjpeg.a)
    if(NOT EXISTS "${VELMORA_WINDOWS_LIBRARIES}/lib/${library}")
        message(FATAL_ERROR "${VELMORA_WINDOWS_LIBRARIES}/lib/${library} is missing: "
                            "run scripts/build-windows-libraries.sh ${VELMORA_WINDOWS_LIBRARIES} (scripts/build-windows.sh does)")
    endif()
endforeach()

# The static archive by name: a plain find would take MinGW's import library of zlib1.dll.
find_library(VELMORA_MINGW_ZLIB NAMES libz.a REQUIRED)

add_library(velmora_windows_image_libraries INTERFACE)
target_include_directories(velmora_windows_image_libraries SYSTEM INTERFACE "${VELMORA_WINDOWS_LIBRARIES}/include")
target_link_libraries(velmora_windows_image_libraries INTERFACE
    "${VELMORA_WINDOWS_LIBRARIES}/lib/libpng16.a"
    "${VELMORA_WINDOWS_LIBRARIES}/lib/libjpeg.a"
    "${VELMORA_MINGW_ZLIB}")

# Every target that compiles these modules (JUCE compiles them into each target using them).
target_link_libraries(juce_core INTERFACE "${VELMORA_MINGW_ZLIB}")
target_link_libraries(juce_graphics INTERFACE velmora_windows_image_libraries)

# JUCE's MinGW build draws text through GDI, not DirectWrite, and says so with a #warning in
# every target that compiles juce_graphics.
target_compile_options(juce_graphics INTERFACE -Wno-cpp)
