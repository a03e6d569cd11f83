# One helper per target kind, so that a folder's CMakeLists.txt is a handful of lines.
include(CMakeParseArguments)

set(TW_QT_LIBS Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Xml Qt5::Network Qt5::Svg Qt5::PrintSupport)

# Two precompiled-header holders: one for the libraries and programs, one for the tests
# (Qt Test changes the definitions, so they cannot share one).
function(tw_setup_pch)
    set(pch_headers <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtXml/QtXml>)
    file(WRITE "${CMAKE_BINARY_DIR}/tw_pch_dummy.cpp" "// holds the precompiled headers\n")
    add_library(tw_pch STATIC "${CMAKE_BINARY_DIR}/tw_pch_dummy.cpp")
    target_link_libraries(tw_pch PUBLIC ${TW_QT_LIBS})
    target_precompile_headers(tw_pch PRIVATE ${pch_headers})
    set_target_properties(tw_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(TW_BUILD_TESTS)
        add_library(tw_testpch STATIC "${CMAKE_BINARY_DIR}/tw_pch_dummy.cpp")
        target_link_libraries(tw_testpch PUBLIC ${TW_QT_LIBS} Qt5::Test)
        target_precompile_headers(tw_testpch PRIVATE ${pch_headers} <QtTest/QtTest>)
        set_target_properties(tw_testpch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
endfunction()

# tw_add_library(<name> SOURCES ... [LIBS ...])
# A static library tw_<name>; headers are included from the project root.
function(tw_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tw_add_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "tw_add_library(${name}): SOURCES is required")
    endif()
    add_library(tw_${name} STATIC ${ARG_SOURCES})
    target_include_directories(tw_${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    target_link_libraries(tw_${name} PUBLIC ${TW_QT_LIBS} ${ARG_LIBS})
    target_precompile_headers(tw_${name} REUSE_FROM tw_pch)
endfunction()

# tw_add_executable(<name> SOURCES ... [LIBS ...])
function(tw_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tw_add_executable(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    target_link_libraries(${name} PRIVATE ${TW_QT_LIBS} ${ARG_LIBS})
    target_precompile_headers(${name} REUSE_FROM tw_pch)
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
    # A test includes its own moc output, which leaves this generated file all but empty:
    # loading the precompiled headers would be nearly all of its cost.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    target_link_libraries(${target} PRIVATE ${TW_QT_LIBS} Qt5::Test tw_testsupport ${ARG_LIBS})
    target_precompile_headers(${target} REUSE_FROM tw_testpch)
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
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    target_link_libraries(${target} PRIVATE ${TW_QT_LIBS} ${ARG_LIBS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endfunction()
