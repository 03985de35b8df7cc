# The project's own targets build with warnings as errors; third-party code
# compiled into a target (the SQLite engine) is built in a target of its own
# without this.
function(tessarin_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
