# Warnings beyond -Wall -Wextra that catch real faults: a value silently cut to a narrower or
# unsigned type (a size that turns huge, a double cut to an int), a C cast that could drop a
# const or reinterpret, a switch case falling into the next, a class with virtual functions
# deleted through a base without a virtual destructor, a local that hides another.
set(QUILLORY_STRICT_WARNINGS
    -Wconversion
    -Wsign-conversion
    -Wold-style-cast
    -Wimplicit-fallthrough
    -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND QUILLORY_STRICT_WARNINGS -Wshadow=compatible-local)
else()
    # clang has no kind of -Wshadow limited to locals of the same type.
    list(APPEND QUILLORY_STRICT_WARNINGS -Wshadow)
endif()

# The folders that do not meet these warnings and clang-tidy yet, one a line; scripts/tidy.sh
# reads the same file. Take each folder out once it is clean, until the file is empty.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/strict-pending-folders.txt QUILLORY_STRICT_PENDING)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/cmake/strict-pending-folders.txt)
# ON gives the pending folders the warnings too, as warnings only, to see what remains there.
option(QUILLORY_STRICT_EVERYWHERE "Show the strict warnings in the pending folders too" OFF)
# -Wno-error=NAME holds wherever it stands; a plain -Wno-error would come before -Werror.
set(QUILLORY_STRICT_NOT_ERRORS)
foreach(warning IN LISTS QUILLORY_STRICT_WARNINGS)
    string(REGEX REPLACE "^-W([a-z-]+).*$" "-Wno-error=\\1" warning "${warning}")
    list(APPEND QUILLORY_STRICT_NOT_ERRORS ${warning})
endforeach()

# Called once every target exists: gives each compiled target of ours outside the pending
# folders the strict warnings.
function(quillory_apply_strict_warnings)
    quillory_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|MODULE_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(folder ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
        if(NOT folder IN_LIST QUILLORY_STRICT_PENDING)
            target_compile_options(${target} PRIVATE ${QUILLORY_STRICT_WARNINGS})
        elseif(QUILLORY_STRICT_EVERYWHERE)
            target_compile_options(${target} PRIVATE ${QUILLORY_STRICT_WARNINGS}
                ${QUILLORY_STRICT_NOT_ERRORS})
        endif()
    endforeach()
endfunction()
