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

# Called once every target exists: gives each compiled target of ours the strict warnings.
function(quillory_apply_strict_warnings)
    quillory_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|MODULE_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        target_compile_options(${target} PRIVATE ${QUILLORY_STRICT_WARNINGS})
    endforeach()
endfunction()
