# The project's own targets build with warnings as errors; third-party code
# compiled into a target (the SQLite engine) is built in a target of its own
# without this.
function(tessarin_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    tessarin_precompiled_headers(${target})
    tessarin_unity_build(${target})
endfunction()

# The C++ sources of the program's targets (client/, and the test peer and demo
# tool that scripts/run-client.sh builds with it) compiled eight at a time, as
# one translation unit each (TESSARIN_UNITY_BUILD=OFF compiles them one by
# one). A source that cannot share one (file-local names that another source of
# the target uses too) has SKIP_UNITY_BUILD_INCLUSION set where its target is made.
option(TESSARIN_UNITY_BUILD "Compile the C++ sources of a target in batches" ON)
function(tessarin_unity_build target)
    get_target_property(sources ${target} SOURCES)
    set(c_sources ${sources})
    list(FILTER c_sources INCLUDE REGEX "\\.c$")
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${dir})
    if(TESSARIN_UNITY_BUILD AND NOT c_sources AND dir MATCHES "^(client|tests/peer|tests/demo)(/|$)")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()

# The Qt headers of cmake/tessarin_pch.h are precompiled once for each set of
# Qt modules that targets use, and every C++ target reuses the one made for its
# set, whose module defines (QT_GUI_LIB, ...) are its own
# (TESSARIN_PRECOMPILED_HEADERS=OFF builds without them). A target whose own
# defines make the header unusable (one the Qt headers read, such as
# QT_NO_CAST_FROM_ASCII) reads the headers as text, as without it.
option(TESSARIN_PRECOMPILED_HEADERS "Share precompiled Qt headers between the targets" ON)
if(TESSARIN_PRECOMPILED_HEADERS)
    # Defined by -pthread in some targets only; the same for all.
    add_compile_definitions(_REENTRANT)
endif()

function(tessarin_precompiled_headers target)
    if(TESSARIN_PRECOMPILED_HEADERS)
        # Decided once the whole tree is read, when the target's libraries are known.
        cmake_language(EVAL CODE
            "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL tessarin_reuse_precompiled_headers ${target})")
    endif()
endfunction()

# The Qt modules of the precompiled headers whose usage requirements (their
# defines, which the headers read) reach a target through the libraries given
# (and theirs, transitively).
function(tessarin_qt_modules out)
    set(pending ${ARGN})
    set(seen)
    set(modules)
    while(pending)
        list(POP_FRONT pending item)
        if(item MATCHES "^\\$<LINK_ONLY:" OR item IN_LIST seen OR NOT TARGET ${item})
            continue()
        endif()
        list(APPEND seen ${item})
        if(item MATCHES "^Qt5::(Core|Gui|Widgets|Qml|QmlModels|Quick)$")
            list(APPEND modules ${item})
        endif()
        get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
        if(next)
            list(APPEND pending ${next})
        endif()
    endwhile()
    list(REMOVE_DUPLICATES modules)
    list(SORT modules)
    set(${out} ${modules} PARENT_SCOPE)
endfunction()

function(tessarin_reuse_precompiled_headers target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(NOT sources OR NOT libraries)
        return()
    endif()
    tessarin_qt_modules(modules ${libraries})
    # Code generation options of its own (-mavx2) or a define the Qt headers
    # read make a shared header unusable for a target: it has one of its own.
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT modules)
        return()
    elseif(options MATCHES "(^|;)-(m|fsanitize)" OR definitions MATCHES "QT_NO_CAST")
        target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/tessarin_pch.h)
        return()
    endif()
    string(MD5 key "${modules}")
    string(SUBSTRING ${key} 0 8 key)
    set(shared tessarin_pch_${key})
    if(NOT TARGET ${shared})
        add_library(${shared} STATIC ${CMAKE_SOURCE_DIR}/cmake/tessarin_pch.cpp)
        target_link_libraries(${shared} PRIVATE ${modules})
        target_compile_options(${shared} PRIVATE -Wall -Wextra -Werror)
        target_precompile_headers(${shared} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/tessarin_pch.h)
        set_target_properties(${shared} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${shared})
endfunction()
