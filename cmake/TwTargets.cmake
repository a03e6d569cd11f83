# One helper per target kind, so that a folder's CMakeLists.txt is a handful of lines.
include(CMakeParseArguments)

set(TW_QT_LIBS Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Xml Qt5::Network Qt5::Svg Qt5::PrintSupport)

# Build-cost switches (script/build-cost measures them):
#   TW_UNITY            each library compiles its sources in batches of TW_UNITY_BATCH files
#   TW_PCH              a small precompiled header of the most used Qt classes
#   TW_STRICT_INCLUDES  neither of the two, and every header compiled on its own as well, so
#                       a file that leans on an include it does not make fails to build
option(TW_STRICT_INCLUDES "Check that every file and header compiles on its own" OFF)
option(TW_UNITY "Unity builds of the libraries" ON)
option(TW_PCH "Precompile the most used Qt class headers" OFF)
set(TW_UNITY_BATCH 12 CACHE STRING "Sources per unity batch")
if(TW_STRICT_INCLUDES)
    set(TW_UNITY OFF)
    set(TW_PCH OFF)
endif()

set(TW_PCH_HEADERS <QObject> <QString> <QStringList> <QVariant> <QList> <QVector> <QHash> <QMap>
    <QPointer> <QUuid> <QColor> <QFont> <QPointF> <QRectF> <QDomElement>)

function(tw_target_build_policy target)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    if(TW_PCH)
        target_precompile_headers(${target} PRIVATE ${TW_PCH_HEADERS})
    endif()
endfunction()

# Strict builds compile every header of a library by itself, in an object library that nothing
# links: a header that uses what it does not include fails there.
function(tw_check_headers target)
    if(NOT TW_STRICT_INCLUDES)
        return()
    endif()
    # A check list, not a source list: every header under the library's folder.
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    set(checks)
    foreach(rel IN LISTS headers)
        string(MAKE_C_IDENTIFIER "${rel}" id)
        set(check "${CMAKE_CURRENT_BINARY_DIR}/header_checks/${id}.cpp")
        file(CONFIGURE OUTPUT "${check}" CONTENT "#include \"${rel}\"\n")
        list(APPEND checks "${check}")
    endforeach()
    if(checks)
        add_library(${target}_headers OBJECT ${checks})
        set_target_properties(${target}_headers PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_link_libraries(${target}_headers PRIVATE ${target})
    endif()
endfunction()

# tw_add_library(<name> SOURCES ... [LIBS ...] [NO_UNITY src...])
# A static library tw_<name>; headers are included from the project root. NO_UNITY lists the
# sources that cannot share a unity batch.
function(tw_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;NO_UNITY" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tw_add_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "tw_add_library(${name}): SOURCES is required")
    endif()
    add_library(tw_${name} STATIC ${ARG_SOURCES})
    target_include_directories(tw_${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    target_link_libraries(tw_${name} PUBLIC ${TW_QT_LIBS} ${ARG_LIBS})
    tw_target_build_policy(tw_${name})
    if(TW_UNITY)
        set_target_properties(tw_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TW_UNITY_BATCH})
        if(ARG_NO_UNITY)
            set_source_files_properties(${ARG_NO_UNITY} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endif()
    tw_check_headers(tw_${name})
endfunction()

# tw_add_executable(<name> SOURCES ... [LIBS ...])
function(tw_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tw_add_executable(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${TW_QT_LIBS} ${ARG_LIBS})
    tw_target_build_policy(${name})
endfunction()

# tw_add_test(NAME <topic> SOURCES ... [LIBS ...] [TIMEOUT seconds])
# One Qt Test executable per topic, registered with CTest and run headless.
function(tw_add_test)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_NAME OR NOT ARG_SOURCES)
        message(FATAL_ERROR "tw_add_test: NAME and SOURCES are required (got ${ARGN})")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 60)
    endif()
    set(target tst_${ARG_NAME})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${TW_QT_LIBS} Qt5::Test tw_testsupport ${ARG_LIBS})
    tw_target_build_policy(${target})
    add_test(NAME ${ARG_NAME} COMMAND ${target})
    set_tests_properties(${ARG_NAME} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=*.debug=false")
endfunction()

# tw_add_fuzzer(NAME <name> SOURCES ... [LIBS ...])
# A libFuzzer program fuzz_<name>; only in a build configured with TW_FUZZ.
function(tw_add_fuzzer)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_NAME OR NOT ARG_SOURCES)
        message(FATAL_ERROR "tw_add_fuzzer: NAME and SOURCES are required (got ${ARGN})")
    endif()
    set(target fuzz_${ARG_NAME})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${TW_QT_LIBS} ${ARG_LIBS})
    tw_target_build_policy(${target})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endfunction()
