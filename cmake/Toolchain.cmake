# The language, the warnings and where the products land: the same for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
# Designated initialisers leave out the fields whose defaults will do.
add_compile_options(-Wno-missing-field-initializers -fno-semantic-interposition)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 sees an overlap in "literal" + std::string where there is none (GCC bug 105329).
    add_compile_options(-Wno-restrict)
endif()

# Log lines name a source file from the project's root, wherever the checkout lies. ccache hands the compiler the
# relative spelling.
file(RELATIVE_PATH rootFromBuild ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/= -fmacro-prefix-map=${rootFromBuild}=)

if(TAVRUN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TAVRUN_FUZZ)
    # Neither ninja nor ccache reads the list by itself: ccache is told of it, and its digest on the command line has
    # ninja build everything again when it changes.
    set(coverageIgnored ${PROJECT_SOURCE_DIR}/Tests/Fuzz/coverage-ignored.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${coverageIgnored})
    file(MD5 ${coverageIgnored} ignoredDigest)
    add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${coverageIgnored})
    add_compile_definitions(TAVRUN_COVERAGE_IGNORED=${ignoredDigest})
    set(ccacheExtraFiles CCACHE_EXTRAFILES=${coverageIgnored})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${ccacheExtraFiles}
        ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Sets `variable` to every C++ source below the given folders.
function(tavrun_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A library of ours, of the given kind. Its sources are compiled once, as the objects `NAME-objects`, which carry what
# they need: give them the settings and link them to the objects of the libraries of ours that they use, and link the
# library to those libraries. The game's own program links all of those objects into itself (`tavrun_whole_program`).
function(tavrun_library name kind)
    add_library(${name}-objects OBJECT ${ARGN})
    add_library(${name} ${kind})
    target_link_libraries(${name} PUBLIC ${name}-objects)
endfunction()

# A program that holds the objects of the given libraries of ours instead of loading them. The loader then has fewer
# libraries to open and fewer symbols to look up, which it does again for every library opened later, such as the
# graphics driver.
function(tavrun_whole_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    tavrun_program(${name} ${arg_SOURCES})
    list(TRANSFORM arg_LIBRARIES APPEND -objects)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    # Libraries that the objects open themselves when they are first needed stay out of the start. The compiler asks
    # for this by itself, except under the sanitizers.
    target_link_options(${name} PRIVATE LINKER:--as-needed)
endfunction()

# A program in bin/. Under the sanitizers it carries their settings, so that it behaves the same however it is started.
function(tavrun_program name)
    add_executable(${name} ${ARGN})
    if(TAVRUN_SANITIZE)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/Tests/Support/SanitizerSettings.cpp)
    endif()
endfunction()
