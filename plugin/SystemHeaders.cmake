# Header-only code from Debian's /usr/include (fst's VST 2 headers; a SIMD library such as
# xsimd) reaches both builds through one folder of the build tree that links to those
# headers alone. The MinGW cross build must never get /usr/include itself on its include
# path, where glibc's headers would stand in for its own; a package's CMake config naming
# /usr/include would do exactly that, so do not find_package such libraries: link them here.
#
#   velmora_link_system_headers(xsimd)     # /usr/include/xsimd -> <build>/system-headers/xsimd
#   target_include_directories(Velmora SYSTEM PRIVATE ${VELMORA_SYSTEM_HEADERS})

set(VELMORA_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)

function(velmora_link_system_headers)
    foreach(entry IN LISTS ARGN)
        if(NOT EXISTS /usr/include/${entry})
            message(FATAL_ERROR "/usr/include/${entry} is missing: install the package that provides it (scripts/install-deps.sh)")
        endif()
        get_filename_component(parent ${VELMORA_SYSTEM_HEADERS}/${entry} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK /usr/include/${entry} ${VELMORA_SYSTEM_HEADERS}/${entry} SYMBOLIC)
    endforeach()
endfunction()
