# tessarin_add_test(NAME LABEL label SOURCES ... [LIBS ...] [XVFB] [SCREENS n]
#                   [FIXTURES ...] [TIMEOUT s])
#
# Builds a Qt Test executable and registers it with CTest. Every test runs in a
# working directory of its own under the build tree, with its own settings
# store (XDG_CONFIG_HOME) and its own local data directory, so it never touches
# the developer's files, and with libnfc looking for no reader
# (LIBNFC_AUTO_SCAN=false), so no test takes a real or virtual one from the
# tests that ask for it (tests/cardreader/). XVFB runs it under a private X server with Mesa's
# software OpenGL instead of the offscreen platform; SCREENS gives that server
# several screens.
# Compiled into every test program: keeps the user's own settings file out of
# reach, under ctest and run by hand alike.
set(TESSARIN_TEST_SETTINGS_HOME ${CMAKE_SOURCE_DIR}/tests/common/testsettingshome.cpp)

function(tessarin_add_test name)
    cmake_parse_arguments(T "XVFB" "LABEL;SCREENS;TIMEOUT" "SOURCES;LIBS;FIXTURES" ${ARGN})
    add_executable(${name} ${T_SOURCES} ${TESSARIN_TEST_SETTINGS_HOME})
    target_link_libraries(${name} PRIVATE Qt5::Test tessarin_testsupport ${T_LIBS})
    tessarin_warnings(${name})
    set(xvfb)
    if(T_XVFB)
        set(xvfb XVFB)
    endif()
    tessarin_register_test(${name} ${xvfb} LABEL "${T_LABEL}" SCREENS "${T_SCREENS}"
        TIMEOUT "${T_TIMEOUT}" FIXTURES ${T_FIXTURES})
endfunction()

# tessarin_add_quick_test(NAME LABEL label QML_DIR dir SOURCES ... [LIBS ...]
#                         [XVFB] [TIMEOUT s])
#
# Builds a Qt Quick Test executable that runs the tst_*.qml files of QML_DIR,
# with the same working directory, settings store and platform as
# tessarin_add_test. SOURCES hold its main (QUICK_TEST_MAIN_WITH_SETUP).
function(tessarin_add_quick_test name)
    cmake_parse_arguments(T "XVFB" "LABEL;TIMEOUT;QML_DIR" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES} ${TESSARIN_TEST_SETTINGS_HOME})
    target_link_libraries(${name} PRIVATE Qt5::QuickTest tessarin_testsupport ${T_LIBS})
    target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${T_QML_DIR}")
    tessarin_warnings(${name})
    set(xvfb)
    if(T_XVFB)
        set(xvfb XVFB)
    endif()
    tessarin_register_test(${name} ${xvfb} LABEL "${T_LABEL}" TIMEOUT "${T_TIMEOUT}")
endfunction()

# Registers a built test executable with CTest (used by the two functions above).
function(tessarin_register_test name)
    cmake_parse_arguments(T "XVFB" "LABEL;SCREENS;TIMEOUT" "FIXTURES" ${ARGN})
    set(workdir ${CMAKE_BINARY_DIR}/testrun/${name})
    file(MAKE_DIRECTORY ${workdir})
    if(T_XVFB)
        if(NOT T_SCREENS)
            set(T_SCREENS 1)
        endif()
        add_test(NAME ${name}
            COMMAND ${CMAKE_SOURCE_DIR}/tests/run-xvfb.sh ${T_SCREENS} $<TARGET_FILE:${name}>)
        set(platform "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1")
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(platform "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        WORKING_DIRECTORY ${workdir}
        LABELS "${T_LABEL}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "${platform};LIBNFC_AUTO_SCAN=false;XDG_CONFIG_HOME=${workdir}/config;TESSARIN_TEST_DATA_DIR=${workdir}/data;TESSARIN_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;TESSARIN_BUILD_BIN=${TESSARIN_BIN_DIR};TESSARIN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(T_FIXTURES)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${T_FIXTURES}")
    endif()
endfunction()
