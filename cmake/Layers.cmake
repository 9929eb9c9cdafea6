# How a target states what it offers and what it may reach.
#
# Headers are included by their path from the source root ("platform/dialog/MessageBox.h"). The
# source root itself as an include directory would let every target reach every header, so each
# target that offers headers gets an include root of its own in the build tree, holding one
# forwarding header per listed header and nothing else. A target that does not link another
# cannot include that one's headers: the build refuses the include.

# vesk_headers(<target> [BASE <dir>] <header>...)
# Adds the headers to the target's sources and makes them reachable, for the target and for
# whoever links it, by their path from BASE (default: the source root).
function(vesk_headers target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "BASE" "")
    if(NOT arg_BASE)
        set(arg_BASE ${CMAKE_SOURCE_DIR})
    endif()
    cmake_path(ABSOLUTE_PATH arg_BASE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    set(root ${CMAKE_BINARY_DIR}/include-roots/${target})

    set(forwards)
    foreach(header IN LISTS arg_UNPARSED_ARGUMENTS)
        cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                   OUTPUT_VARIABLE source)
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "${target}: no header ${source}")
        endif()
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${arg_BASE} OUTPUT_VARIABLE spelled)
        if(spelled MATCHES "^\\.\\./")
            message(FATAL_ERROR "${target}: ${source} lies outside ${arg_BASE}")
        endif()
        # Written only when it changes, so a new configuration rebuilds nothing.
        file(CONFIGURE OUTPUT ${root}/${spelled} CONTENT "#include \"${source}\"\n" @ONLY)
        list(APPEND forwards ${root}/${spelled})
    endforeach()

    # A header taken off the list is no longer reachable.
    file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
    foreach(stale IN LISTS present)
        if(NOT stale IN_LIST forwards)
            file(REMOVE ${stale})
        endif()
    endforeach()

    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
    target_sources(${target} PRIVATE ${arg_UNPARSED_ARGUMENTS})
endfunction()

# vesk_library(<name> STATIC|INTERFACE [SOURCES <file>...] HEADERS <header>... [BASE <dir>])
# A library of this project: the target, its alias vesk::<name>, its headers as vesk_headers
# offers them, and the project's warnings. Links are stated by the caller.
function(vesk_library name kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "BASE" "SOURCES;HEADERS")
    add_library(${name} ${kind} ${arg_SOURCES})
    add_library(vesk::${name} ALIAS ${name})
    if(arg_BASE)
        vesk_headers(${name} BASE ${arg_BASE} ${arg_HEADERS})
    else()
        vesk_headers(${name} ${arg_HEADERS})
    endif()
    if(NOT kind STREQUAL "INTERFACE")
        vesk_warnings(${name})
    endif()
endfunction()

# vesk_expect_listed(<folder>... TARGETS <target>...)
# Fails the configuration when a source or header in one of the folders (not below them) belongs
# to none of the targets, so that a file added without listing it is not silently left out.
function(vesk_expect_listed)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "TARGETS")
    set(listed)
    foreach(target IN LISTS arg_TARGETS)
        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE
                       OUTPUT_VARIABLE absolute)
            list(APPEND listed ${absolute})
        endforeach()
    endforeach()
    foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
        cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
                   OUTPUT_VARIABLE folder)
        string(REGEX REPLACE "/$" "" folder ${folder})
        file(GLOB present LIST_DIRECTORIES false ${folder}/*.cpp ${folder}/*.h)
        foreach(file IN LISTS present)
            if(NOT file IN_LIST listed)
                message(FATAL_ERROR "${file} is in no target: list it in its folder's CMakeLists.txt")
            endif()
        endforeach()
    endforeach()
endfunction()
