# Warnings for every target of this project; third-party headers come in as system headers.
function(vesk_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local
                           $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
endfunction()
