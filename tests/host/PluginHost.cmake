# A console program that loads the built deliverables from disk through JUCE's own VST3 and
# VST 2 hosting, as a host sees them (the host tests, the Linux reference render and the
# Windows test host). The program compiles its own JUCE modules with hosting on, and knows
# the deliverables' paths as VELMORA_VST3_BUNDLE and VELMORA_VST2_LIBRARY.
#
#   velmora_add_plugin_host(<target> <sources>...)

set(velmora_plugin_host_dir ${CMAKE_CURRENT_LIST_DIR})

function(velmora_add_plugin_host target)
    juce_add_console_app(${target} PRODUCT_NAME "${target}")
    target_sources(${target} PRIVATE ${ARGN})

    get_target_property(warning_flags velmora_warnings INTERFACE_COMPILE_OPTIONS)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${warning_flags}")

    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})

    if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
        # Run under Wine, whose drive Z: is the Linux root. JUCE's Windows VST3 host loads
        # the module file inside the bundle.
        set(vst3 "Z:$<TARGET_FILE:Velmora_VST3>")
        set(vst2 "Z:$<TARGET_FILE:Velmora_VST>")
    else()
        # JUCE's Linux VST3 host wants the bundle folder.
        set(vst3 "$<GENEX_EVAL:$<TARGET_PROPERTY:Velmora_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
        set(vst2 "$<TARGET_FILE:Velmora_VST>")
    endif()

    add_dependencies(${target} Velmora_VST3)
    target_compile_definitions(${target} PRIVATE
        JUCE_PLUGINHOST_VST3=1
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        VELMORA_VST3_BUNDLE="${vst3}")

    if(TARGET Velmora_VST)
        add_dependencies(${target} Velmora_VST)
        # The VST 2 SDK path comes with every JUCE target (juce_set_vst2_sdk_path); our own
        # declarations must be found before the system's. -Wno-cpp: the system header's own
        # #warning lines.
        target_include_directories(${target} BEFORE PRIVATE ${velmora_plugin_host_dir}/vst2)
        target_compile_definitions(${target} PRIVATE
            JUCE_PLUGINHOST_VST=1
            FST_DONT_DEPRECATE_UNKNOWN=1
            VELMORA_VST2_LIBRARY="${vst2}")
        target_compile_options(${target} PRIVATE -Wno-cpp)
    endif()

    target_link_libraries(${target} PRIVATE
        juce::juce_audio_processors
        juce::juce_recommended_config_flags)
endfunction()
