# What makes a build from a clean clone, and the developer's next one, take less time: the
# mold linker and ccache when the machine has them, and precompiled Qt headers. None of them
# changes what is built; a machine without mold or ccache builds the same, only slower.

option(QUILLORY_FAST_LINK "Link with mold when it is installed" ON)
option(QUILLORY_CCACHE "Compile through ccache when it is installed" ON)
option(QUILLORY_PCH "Precompile the Qt headers the targets share" ON)

if(QUILLORY_FAST_LINK AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    find_program(QUILLORY_MOLD mold)
    if(QUILLORY_MOLD)
        # GCC 12 knows -fuse-ld=mold; CMake 3.25 has no linker setting of its own yet.
        add_link_options(-fuse-ld=mold)
    endif()
endif()

if(QUILLORY_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(QUILLORY_CCACHE_PROGRAM ccache)
    if(QUILLORY_CCACHE_PROGRAM)
        # Precompiled headers are only cached with these sloppinesses; the headers they hold
        # are the system's Qt headers, which change only with a package upgrade.
        set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            ${QUILLORY_CCACHE_PROGRAM})
    endif()
endif()

# The Qt headers nearly every file of a group includes. Each group's headers are compiled once,
# by a small target of its own, and every other target of the group reuses that result.
set(QUILLORY_PCH_CORE
    <QtCore> <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
    <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QObject> <QSet> <QString>
    <QStringList> <QUuid> <functional> <memory> <optional> <vector>)
set(QUILLORY_PCH_WIDGETS
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QHeaderView> <QLabel>
    <QLineEdit> <QMainWindow> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)

# Whether `target` links `library`, directly or through the targets it links.
function(quillory_links_transitively target library result)
    set(seen)
    set(pending ${target})
    set(found FALSE)
    while(pending AND NOT found)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            set(current ${aliased})
        endif()
        if(current STREQUAL library)
            set(found TRUE)
        endif()
        get_target_property(type ${current} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            list(APPEND pending ${link})
        endforeach()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Every target of ours below `directory`.
function(quillory_targets_below directory result)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(child IN LISTS children)
        quillory_targets_below(${child} below)
        list(APPEND targets ${below})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Tests check what the code does, not how fast: their own code compiles at -O1, in about 70 %
# of the time -O2 takes. What they test (the libraries of src/) is built as the program uses it.
set(QUILLORY_TEST_CODE_OPTIONS $<$<CONFIG:RelWithDebInfo,Release>:-O1>)

# Whether `target` is code of the tests (a test, a test's helper library): defined below tests/.
function(quillory_is_test_code target result)
    get_target_property(folder ${target} SOURCE_DIR)
    set(tests ${CMAKE_SOURCE_DIR}/tests)
    cmake_path(IS_PREFIX tests "${folder}" NORMALIZE inside)
    set(${result} ${inside} PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(quillory_compile_tests_lighter)
    get_property(folders DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    if(NOT "${CMAKE_SOURCE_DIR}/tests" IN_LIST folders)
        return() # a build without tests, such as the fuzzers'
    endif()
    quillory_targets_below(${CMAKE_SOURCE_DIR}/tests targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE|SHARED_LIBRARY)$")
            target_compile_options(${target} PRIVATE ${QUILLORY_TEST_CODE_OPTIONS})
        endif()
    endforeach()
endfunction()

# The target that compiles one group's headers, with the flags and definitions its group has.
function(quillory_add_pch_donor name)
    cmake_parse_arguments(ARG "" "" "LIBS;HEADERS;OPTIONS" ${ARGN})
    add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/PchDonor.cpp)
    target_link_libraries(${name} PRIVATE quillory_common_cfg ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Called once every target exists: gives each compiled target of ours its group's headers.
# The groups follow what a target links, because Qt's headers look at the QT_*_LIB definitions
# linking a module brings, and a header compiled under other definitions could not be reused.
function(quillory_precompile_headers)
    if(NOT QUILLORY_PCH)
        return()
    endif()
    quillory_targets_below(${CMAKE_SOURCE_DIR} targets)
    # A header compiled at one optimisation level can't be used at another: the tests' code has
    # donors of its own.
    foreach(flavour IN ITEMS "" "_tests")
        set(options)
        if(flavour)
            set(options ${QUILLORY_TEST_CODE_OPTIONS})
        endif()
        quillory_add_pch_donor(quillory_pch_core${flavour} LIBS Qt6::Core
            HEADERS ${QUILLORY_PCH_CORE} OPTIONS ${options})
        if(QUILLORY_GUI)
            quillory_add_pch_donor(quillory_pch_widgets${flavour} LIBS Qt6::Widgets
                HEADERS ${QUILLORY_PCH_CORE} ${QUILLORY_PCH_WIDGETS} OPTIONS ${options})
        endif()
    endforeach()
    foreach(target IN LISTS targets)
        quillory_pch_group(${target} donor)
        if(donor)
            target_precompile_headers(${target} REUSE_FROM ${donor})
        endif()
    endforeach()
endfunction()

# The donor whose headers `target` reuses, or nothing for a target that compiles no C++ of
# ours against Qt.
function(quillory_pch_group target result)
    set(${result} "" PARENT_SCOPE)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|MODULE_LIBRARY|SHARED_LIBRARY)$"
        OR target MATCHES "^quillory_pch_")
        return()
    endif()
    quillory_links_transitively(${target} quillory_common_cfg ours)
    quillory_links_transitively(${target} Qt6::Core core)
    if(NOT ours OR NOT core)
        return()
    endif()
    quillory_links_transitively(${target} Qt6::Widgets widgets)
    set(donor quillory_pch_core)
    if(widgets)
        set(donor quillory_pch_widgets)
    endif()
    quillory_is_test_code(${target} tests)
    if(tests)
        string(APPEND donor _tests)
    endif()
    set(${result} ${donor} PARENT_SCOPE)
endfunction()
