# One helper per target kind, so that a folder's CMakeLists.txt is a handful of lines.
include(CMakeParseArguments)

set(TW_QT_LIBS Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Xml Qt5::Network Qt5::Svg Qt5::PrintSupport)

# Build-cost switches (script/build-cost measures them):
#   TW_UNITY            each library compiles its sources in batches of TW_UNITY_BATCH files
#   TW_PCH              a small precompiled header of the most used Qt classes, shared by
#                       every library and program (on by default with clang)
#   TW_STRICT_INCLUDES  neither of the two, and every header compiled on its own as well, so
#                       a file that leans on an include it does not make fails to build
option(TW_STRICT_INCLUDES "Check that every file and header compiles on its own" OFF)
option(TW_UNITY "Unity builds of the libraries" ON)
# clang's images of the headers are small and read lazily: the shared one takes a tenth off
# each library batch and a seventh off each test batch. GCC's are 120 MB, read whole by each
# compiler, which made the build slower.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(_twPchDefault ON)
else()
    set(_twPchDefault OFF)
endif()
option(TW_PCH "Precompile the most used Qt class headers" ${_twPchDefault})
set(TW_UNITY_BATCH 32 CACHE STRING "Sources per unity batch")
if(TW_STRICT_INCLUDES)
    set(TW_UNITY OFF)
    set(TW_PCH OFF)
endif()

set(TW_PCH_HEADERS <QObject> <QString> <QStringList> <QVariant> <QList> <QVector> <QHash> <QMap>
    <QPointer> <QUuid> <QColor> <QFont> <QPointF> <QRectF> <QDomElement>)
# A small library that only holds a precompiled header, for other targets to reuse; made once.
function(tw_pch_holder name what headers)
    if(TARGET ${name})
        return()
    endif()
    file(WRITE "${CMAKE_BINARY_DIR}/${name}.cpp" "// holds ${what} precompiled header\n")
    add_library(${name} STATIC "${CMAKE_BINARY_DIR}/${name}.cpp")
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} PRIVATE ${headers})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
function(tw_setup_pch)
    tw_pch_holder(tw_pch "the libraries'" "${TW_PCH_HEADERS}" ${TW_QT_LIBS})
endfunction()

option(TW_TEST_PCH "Tests share one precompiled header of the Qt Test classes" ${_twPchDefault})
set(TW_TEST_PCH_HEADERS <QTest> <QSignalSpy> <QObject> <QString> <QStringList> <QVariant>)
function(tw_setup_test_pch)
    if(TARGET tw_testpch)
        return()
    endif()
    tw_pch_holder(tw_testpch "the tests'" "${TW_TEST_PCH_HEADERS}" ${TW_QT_LIBS} Qt5::Test)
    target_compile_options(tw_testpch PRIVATE -O0)
endfunction()

# Test code is compiled without optimisation: it runs for seconds, and optimising it was the
# other half of its cost. The libraries it tests keep their optimisation.
function(tw_test_build_policy target)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    target_compile_options(${target} PRIVATE -O0)
    if(TW_TEST_PCH AND NOT TW_STRICT_INCLUDES)
        tw_setup_test_pch()
        target_precompile_headers(${target} REUSE_FROM tw_testpch)
    endif()
endfunction()

function(tw_target_build_policy target)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    if(TW_PCH)
        tw_setup_pch()
        target_precompile_headers(${target} REUSE_FROM tw_pch)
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

# Unity batches of our own, in place of CMake's: each batch file includes its sources by their
# path from the project root, so that a clone in another folder writes the same batch files
# and ccache finds what an earlier build cached without preprocessing. The batched sources stay
# in the target (not compiled), so AUTOMOC still scans them and their headers.
function(tw_unity_batches target)
    if(NOT TW_UNITY)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    get_target_property(sources ${target} SOURCES)
    set(batched)
    foreach(src IN LISTS sources)
        if(NOT src MATCHES "\\.cpp$" OR src IN_LIST ARG_EXCLUDE)
            continue()
        endif()
        get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
        if(rel MATCHES "^\\.\\." OR abs MATCHES "^${PROJECT_BINARY_DIR}/")
            continue()
        endif()
        list(APPEND batched "${src}")
        list(APPEND includes "#include \"${rel}\"")
    endforeach()
    list(LENGTH batched count)
    set(index 0)
    set(batch 0)
    while(index LESS count)
        list(SUBLIST includes ${index} ${TW_UNITY_BATCH} lines)
        list(JOIN lines "\n" content)
        set(file "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${batch}.cpp")
        file(CONFIGURE OUTPUT "${file}" CONTENT "${content}\n")
        target_sources(${target} PRIVATE "${file}")
        math(EXPR index "${index} + ${TW_UNITY_BATCH}")
        math(EXPR batch "${batch} + 1")
    endwhile()
    if(batched)
        set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
endfunction()

# tw_add_library(<name> SOURCES ... [LIBS ...] [NO_UNITY src...])
# A static library tw_<name> (shared in the sanitizer build); headers are included from the project root. NO_UNITY lists the
# sources that cannot share a unity batch.
function(tw_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;NO_UNITY" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tw_add_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "tw_add_library(${name}): SOURCES is required")
    endif()
    # Sanitized code is several times larger: linked statically, every test would carry its own
    # copy of each library it uses (tens of megabytes per test), so that build shares them.
    if(TW_SANITIZE)
        add_library(tw_${name} SHARED ${ARG_SOURCES})
    else()
        add_library(tw_${name} STATIC ${ARG_SOURCES})
    endif()
    target_include_directories(tw_${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    target_link_libraries(tw_${name} PUBLIC ${TW_QT_LIBS} ${ARG_LIBS})
    tw_target_build_policy(tw_${name})
    tw_unity_batches(tw_${name} EXCLUDE ${ARG_NO_UNITY})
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

# tw_add_test(NAME <topic> SOURCES ... [LIBS ...] [TIMEOUT seconds] [OWN_MAIN] [ARGS ...])
# One Qt Test executable per topic, registered with CTest and run headless. The test sources of
# a folder are compiled once, together (in unity batches when TW_UNITY is on), and linked once,
# with one main shared by all, into the folder's test program; each topic's executable
# tst_<topic> is a hard link to it, and the main runs the class, registered with TW_TEST_MAIN,
# that the name it was started by gives. Every topic of a folder would link the very same
# objects and libraries, so linking each apart only made the same file again; the target
# tst_<topic> makes the topic's link. A test with OWN_MAIN is compiled and linked on its own.
# ARGS are handed to the executable (Qt Test's function and row names pick what runs).
function(tw_add_test)
    cmake_parse_arguments(ARG "OWN_MAIN" "NAME;TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_NAME OR NOT ARG_SOURCES)
        message(FATAL_ERROR "tw_add_test: NAME and SOURCES are required (got ${ARGN})")
    endif()
    set(target tst_${ARG_NAME})
    if(ARG_OWN_MAIN)
        add_executable(${target} ${ARG_SOURCES})
        target_link_libraries(${target} PRIVATE ${TW_QT_LIBS} Qt5::Test tw_testsupport ${ARG_LIBS})
        tw_test_build_policy(${target})
    else()
        list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
        set_property(DIRECTORY APPEND PROPERTY TW_TEST_SOURCES ${ARG_SOURCES})
        set_property(DIRECTORY APPEND PROPERTY TW_TEST_LIBS ${ARG_LIBS})
        add_custom_target(${target} ALL)
        set_property(GLOBAL PROPERTY TW_TEST_PROGRAM_${ARG_NAME} "${CMAKE_CURRENT_BINARY_DIR}/${target}")
        get_property(finishing DIRECTORY PROPERTY TW_TEST_FINISH_DEFERRED)
        if(NOT finishing)
            set_property(DIRECTORY PROPERTY TW_TEST_FINISH_DEFERRED ON)
            cmake_language(DEFER CALL tw_finish_folder_tests)
        endif()
        set_property(DIRECTORY APPEND PROPERTY TW_TEST_TARGETS ${target})
    endif()
    tw_add_test_run(NAME ${ARG_NAME} OF ${ARG_NAME} TIMEOUT "${ARG_TIMEOUT}" ARGS ${ARG_ARGS})
endfunction()

# tw_add_test_run(NAME <name> OF <topic> [TIMEOUT seconds] [ARGS ...])
# Another CTest entry for a topic's executable: a long topic split by its rows runs on several
# cores at once, each part within its own time limit.
function(tw_add_test_run)
    cmake_parse_arguments(ARG "" "NAME;OF;TIMEOUT" "ARGS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_NAME OR NOT ARG_OF)
        message(FATAL_ERROR "tw_add_test_run: NAME and OF are required (got ${ARGN})")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 60)
    endif()
    if(TW_SANITIZE)
        # Sanitized code runs five to eight times slower, and a test that starts the program
        # loads a much larger binary each time: the timeouts stay for hangs, not for speed.
        math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 5")
    endif()
    tw_test_program(program ${ARG_OF})
    add_test(NAME ${ARG_NAME} COMMAND "${program}" ${ARG_ARGS})
    set_tests_properties(${ARG_NAME} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=*.debug=false")
endfunction()

# tw_test_program(<variable> <topic>)
# The path of a topic's executable, for a test command (a topic's target names a link, not an
# executable, so CMake does not turn its name into the path).
function(tw_test_program variable topic)
    get_property(program GLOBAL PROPERTY TW_TEST_PROGRAM_${topic})
    if(NOT program)
        set(program $<TARGET_FILE:tst_${topic}>)
    endif()
    set(${variable} "${program}" PARENT_SCOPE)
endfunction()

# Runs at the end of a test folder: one object library of all its test sources, linked with the
# libraries any of them needs and the shared main into the folder's test program, and the hard
# link of each topic's executable to it.
function(tw_finish_folder_tests)
    get_property(sources DIRECTORY PROPERTY TW_TEST_SOURCES)
    get_property(libs DIRECTORY PROPERTY TW_TEST_LIBS)
    get_property(targets DIRECTORY PROPERTY TW_TEST_TARGETS)
    list(REMOVE_DUPLICATES sources)
    list(REMOVE_DUPLICATES libs)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(MAKE_C_IDENTIFIER "${folder}" objects)
    add_library(${objects} OBJECT ${sources})
    target_link_libraries(${objects} PUBLIC ${TW_QT_LIBS} Qt5::Test tw_testsupport ${libs})
    tw_test_build_policy(${objects})
    tw_unity_batches(${objects})
    # Started by a topic's name only: run by its own name, the main finds no class to run.
    set(program ${objects}_program)
    add_executable(${program} $<TARGET_OBJECTS:tw_testmain>)
    set_target_properties(${program} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    tw_test_build_policy(${program})
    target_link_libraries(${program} PRIVATE ${objects})
    # The links are made each time the program is (a link made before would keep the program
    # it was made to); the build tool does not know them as files of their own, since their
    # names are those of the topics' targets.
    foreach(target IN LISTS targets)
        add_dependencies(${target} ${program})
        add_custom_command(TARGET ${program} POST_BUILD
            COMMAND ln -f "$<TARGET_FILE_NAME:${program}>" "${target}"
            WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
            VERBATIM)
    endforeach()
    set_property(TARGET ${program} APPEND PROPERTY ADDITIONAL_CLEAN_FILES ${targets})
endfunction()

# tw_add_fuzzer(NAME <name> SOURCES ... [LIBS ...])
# A fuzz program fuzz_<name>. Built with TW_FUZZ (clang) it links libFuzzer's main; in the
# sanitizer build it links a small main that replays the inputs kept under fuzz/corpus/<name>/,
# and that replay is a test there, so the fuzz programs and their findings stay tested with
# the sanitizers of the build's own compiler.
function(tw_add_fuzzer)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_NAME OR NOT ARG_SOURCES)
        message(FATAL_ERROR "tw_add_fuzzer: NAME and SOURCES are required (got ${ARGN})")
    endif()
    set(target fuzz_${ARG_NAME})
    if(TW_FUZZ)
        add_executable(${target} ${ARG_SOURCES})
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        if(NOT TARGET tw_fuzzreplaymain)
            add_library(tw_fuzzreplaymain OBJECT "${PROJECT_SOURCE_DIR}/fuzz/FuzzReplayMain.cpp")
            set_target_properties(tw_fuzzreplaymain PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        endif()
        add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:tw_fuzzreplaymain>)
        # Every input at most a minute and the run within 4 GB, as the fuzzers' own replay.
        add_test(NAME fuzzreplay_${ARG_NAME}
            COMMAND ${target} -timeout=60 -rss_limit_mb=4096 "${PROJECT_SOURCE_DIR}/fuzz/corpus/${ARG_NAME}")
        # Leaks are findings here, as they are for the fuzzers; an absurd allocation fails as it
        # does in a normal build.
        set_tests_properties(fuzzreplay_${ARG_NAME} PROPERTIES
            TIMEOUT 600
            LABELS fuzz-replay
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1;UBSAN_OPTIONS=print_stacktrace=1")
    endif()
    target_link_libraries(${target} PRIVATE ${TW_QT_LIBS} ${ARG_LIBS})
    tw_target_build_policy(${target})
    # No fuzz source declares a Qt class of its own.
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    # script/test --fuzz and --fuzz-replay build only the fuzz programs, through "fuzzers".
    if(NOT TARGET fuzzers)
        add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${target})
endfunction()
