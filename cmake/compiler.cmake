# Language level, warnings and sanitizers, the same for every target.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "g++ 12 and older miscompile coroutines: a temporary in a co_await expression is destroyed "
                      "twice. Build with clang 19, as `./run build` does.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
                    -Wno-missing-designated-field-initializers -Wnon-virtual-dtor -Wimplicit-fallthrough)
# libstdc++ 12's own stable_sort calls a function that it has deprecated, and clang 19 blames the caller.
add_compile_options(-Wno-deprecated-declarations)

set(QUORINEL_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
option(QUORINEL_FUZZ "Build the libFuzzer targets" OFF)
if(QUORINEL_SANITIZE)
  add_compile_options(-fsanitize=${QUORINEL_SANITIZE} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${QUORINEL_SANITIZE})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
if(QUORINEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# A sanitizer build shares the content of the main build instead of making its own.
set(QUORINEL_CONTENT_FROM "" CACHE PATH "Build folder whose content/ and assets/ to use")
if(QUORINEL_CONTENT_FROM)
  file(CREATE_LINK ${QUORINEL_CONTENT_FROM}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)
  file(CREATE_LINK ${QUORINEL_CONTENT_FROM}/assets ${PROJECT_BINARY_DIR}/assets SYMBOLIC)
endif()
