# Mends to Debian's JUCE 7.0.5, made at configure time in the build tree; the installed
# framework stays untouched. Each patch (plugin/patches/, unified diff) is applied to a copy of
# one framework source file, and the targets that compile that file compile the copy instead.
#
# JUCE compiles a module through a few unity sources of the module (the module's interface
# target lists them) that include the module's other files by relative path. The build tree
# therefore holds a modules folder of its own, made of links to the framework's files, in which
# the folders on the way to each patched file are real folders and the patched file links to
# its patched copy; the module's unity sources are compiled from there, so that every relative
# #include finds what it finds in the framework, and the patched file in place of the original.
#
#   velmora_patch_juce_source(<module target> <file under the modules folder> <patch file>)

set(velmora_juce_modules ${CMAKE_BINARY_DIR}/juce-modules)
set(velmora_patched_juce_sources ${CMAKE_BINARY_DIR}/juce-patched-sources)

# Links only, made again at every configure: nothing of a patch taken out stays behind.
file(REMOVE_RECURSE ${velmora_juce_modules})

function(velmora_patch_juce_source target file patch)
    set(original ${JUCE_MODULES_DIR}/${file})
    if(NOT EXISTS ${original})
        message(FATAL_ERROR "${original} is missing: ${patch} is for Debian's JUCE 7.0.5")
    endif()

    # The patched copy, rewritten only when its text changes, so that a configure alone
    # rebuilds nothing; a changed patch configures again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch})
    set(copy ${velmora_patched_juce_sources}/${file})
    get_filename_component(copy_folder ${copy} DIRECTORY)
    file(MAKE_DIRECTORY ${copy_folder})
    execute_process(
        COMMAND patch --batch --silent --fuzz=0 --reject-file=- --output=${copy}.new ${original} ${patch}
        RESULT_VARIABLE failed
        OUTPUT_VARIABLE report
        ERROR_VARIABLE report)
    if(failed)
        file(REMOVE ${copy}.new)
        string(STRIP "${report}" report)
        message(FATAL_ERROR "${patch} does not apply to ${original}: ${report}")
    endif()
    file(COPY_FILE ${copy}.new ${copy} ONLY_IF_DIFFERENT)
    file(REMOVE ${copy}.new)

    # The modules folder of links, from its top down to the patched file.
    string(REPLACE "/" ";" path ${file})
    set(mirrored ${velmora_juce_modules})
    set(from ${JUCE_MODULES_DIR})
    foreach(step IN LISTS path)
        if(IS_SYMLINK ${mirrored})
            file(REMOVE ${mirrored}) # linked for another patch: a real folder from here on
        endif()
        if(NOT IS_DIRECTORY ${mirrored})
            file(MAKE_DIRECTORY ${mirrored})
            file(GLOB entries RELATIVE ${from} ${from}/*)
            foreach(entry IN LISTS entries)
                file(CREATE_LINK ${from}/${entry} ${mirrored}/${entry} SYMBOLIC)
            endforeach()
        endif()
        set(mirrored ${mirrored}/${step})
        set(from ${from}/${step})
    endforeach()
    file(CREATE_LINK ${copy} ${mirrored} SYMBOLIC)

    # The module's sources that the target compiles, from the modules folder of links.
    string(REGEX MATCH "^[^/]+" module ${file})
    get_target_property(sources ${target} INTERFACE_SOURCES)
    set(redirected FALSE)
    set(new_sources "")
    foreach(source IN LISTS sources)
        string(FIND "${source}" "${JUCE_MODULES_DIR}/${module}/" original_at)
        string(FIND "${source}" "${velmora_juce_modules}/${module}/" mirrored_at) # by another patch
        if(original_at EQUAL 0)
            string(REPLACE "${JUCE_MODULES_DIR}/" "${velmora_juce_modules}/" source "${source}")
        endif()
        if(original_at EQUAL 0 OR mirrored_at EQUAL 0)
            set(redirected TRUE)
        endif()
        list(APPEND new_sources "${source}")
    endforeach()
    if(NOT redirected)
        message(FATAL_ERROR "${target} compiles no source of ${module}: ${patch} would change nothing")
    endif()
    set_property(TARGET ${target} PROPERTY INTERFACE_SOURCES "${new_sources}")
endfunction()

# A closing VST3 view on Linux unregisters the host's run loop once for itself, as later JUCE
# releases do; 7.0.5 erases every registration of it, and every other open view goes deaf.
velmora_patch_juce_source(juce_audio_plugin_client_VST3 juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/patches/vst3-view-closing-keeps-other-views-run-loop.patch)

# Windows: repaint requests reach the screen at a paced rate where waiting for the vertical
# blank fails (Wine; detached or reset displays), instead of never.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    velmora_patch_juce_source(juce_gui_basics juce_gui_basics/native/juce_win32_Windowing.cpp
        ${CMAKE_CURRENT_LIST_DIR}/patches/win32-paced-repaints-without-vertical-blank.patch)
endif()
