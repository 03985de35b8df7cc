# Checks that ru_RU.ts holds a finished Russian text for every translation key
# of the client's sources: lupdate merges the sources' keys into a copy of the
# file, and every key it had to add, or found without a text, is listed.
#   cmake -DLUPDATE=... -DSOURCES=<client dir> -DTS=<ru_RU.ts> -DCOPY=<work file>
#         -DLEVEL=WARNING|FATAL_ERROR -P check-translations.cmake
configure_file(${TS} ${COPY} COPYONLY)
execute_process(COMMAND ${LUPDATE} -silent -locations none ${SOURCES} -ts ${COPY}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(${LEVEL} "lupdate failed: ${errors}")
    return()
endif()
file(READ ${COPY} merged)
# A ";" would split CMake's lists inside a text: it stands as a mark meanwhile.
string(REPLACE ";" "@semicolon@" merged "${merged}")
# One context at a time, so each missing key is named with its context.
string(REGEX MATCHALL "<context>.*</context>" body "${merged}")
string(REPLACE "</context>" "</context>;" contexts "${body}")
set(missing "")
foreach(context IN LISTS contexts)
    string(REGEX MATCH "<name>([^<]*)</name>" name "${context}")
    set(name "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "<message>[^<]*<source>[^<]*</source>[^<]*<translation type=\"unfinished\"[^<]*</translation>"
        open "${context}")
    foreach(message IN LISTS open)
        string(REGEX MATCH "<source>([^<]*)</source>" source "${message}")
        string(APPEND missing "\n  ${name}: ${CMAKE_MATCH_1}")
    endforeach()
endforeach()
string(REPLACE "@semicolon@" ";" missing "${missing}")
if(missing)
    message(${LEVEL} "ru_RU.ts has no Russian text for:${missing}")
else()
    message(STATUS "ru_RU.ts translates every key of the sources")
endif()
