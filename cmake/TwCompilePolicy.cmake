# Compile policy for every target of the project, in one place.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)

# Release by default: debug information doubles the compile time of every file, and a cold
# build plus the tests has to stay short on two cores. Debugging builds ask for Debug or
# RelWithDebInfo.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-O2" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
# The sanitizer build is not optimised when clang compiles it (as it does by default): the
# checks are put in before any optimiser runs (undefined behaviour) or check every access the
# optimiser would leave (address), so unoptimised code checks every access, and clang compiles
# it in a quarter of the time -O1 takes; the -O2 code itself runs every test in the normal
# build. GCC, several times slower there, keeps -O1.
if(TW_SANITIZE)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(_twSanitizeLevel -O0)
    else()
        set(_twSanitizeLevel -O1)
    endif()
    string(REPLACE "-O2" "${_twSanitizeLevel}" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
    string(REPLACE "-O2" "${_twSanitizeLevel}" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
endif()

find_program(TW_CCACHE ccache)
# With the cache off (CCACHE_DISABLE, as CI builds), compilers run without the launcher.
if(TW_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT "$ENV{CCACHE_DISABLE}")
    # Paths are hashed relative to the source root, so a clone in another folder (as CI makes)
    # hits what an earlier build on the machine cached.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        "${CMAKE_COMMAND}" -E env
        "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
        "CCACHE_NOHASHDIR=1"
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        "${TW_CCACHE}")
endif()

# A fast linker, when one is installed: linking a hundred test programs is a good part of a build.
find_program(TW_MOLD mold)
find_program(TW_LLD ld.lld)
if(TW_MOLD AND NOT TW_FUZZ)
    add_link_options(-fuse-ld=mold)
elseif(TW_LLD)
    add_link_options(-fuse-ld=lld)
endif()

add_compile_definitions(
    QT_NO_CAST_TO_ASCII
    QT_RESTRICTED_CAST_FROM_ASCII
    QT_NO_JAVA_STYLE_ITERATORS
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_BEFORE=0x050000
)

# A virtual spelled another way must fail to build, not silently never be called.
add_compile_options(-Wall -Wextra -Werror=suggest-override -Werror=return-type)

if(TW_FUZZ)
    # Every library is instrumented for coverage; only the fuzz programs link libFuzzer's main.
    # Undefined behaviour stops the run like a crash, so that the fuzzer keeps the input and
    # the run fails instead of printing a report nobody reads.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(TW_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
