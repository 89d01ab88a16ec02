# The tests, benchmarks, fuzzers and the libraries only they use are built
# unless BUILD_TESTING (CTest's switch) is off, as in a packager's build.
option(BUILD_TESTING "Build the tests, benchmarks and fuzzers" ON)
if(BUILD_TESTING)
  enable_testing()
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
endif()

# add_project_test(<name> SOURCES <files...> LIBS <targets...> [DEFINITIONS <NAME=value...>]
#                  [ENVIRONMENT <VAR=value...>])
# Builds one Qt Test executable and registers it with CTest. Every test runs
# headless on the offscreen platform. With BUILD_TESTING off it does nothing;
# what else a folder sets on its tests stands under if(BUILD_TESTING).
function(add_project_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0;${ARG_ENVIRONMENT}"
    TIMEOUT 300)
endfunction()
