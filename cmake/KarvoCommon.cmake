# Shared build settings of the Karvo tree.

# ccache, with paths relative to the source tree so that clean clones on one
# machine share the cache.
find_program(KARVO_CCACHE ccache)
if(KARVO_CCACHE)
  set(_karvo_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${KARVO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_karvo_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_karvo_launcher})
endif()

# Linking: lld where the toolchain has it (a fraction of the time and memory
# of the default linker on ~800 executables with debug info), and at most four
# links at a time per tree.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" KARVO_HAVE_LLD)
if(KARVO_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS karvo_link=4)
set(CMAKE_JOB_POOL_LINK karvo_link)

# Sanitizers for the whole tree (the asan preset: "address;undefined").
set(KARVO_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address;undefined")
if(KARVO_SANITIZE)
  list(JOIN KARVO_SANITIZE "," _karvo_sanitizers)
  add_compile_options(-fsanitize=${_karvo_sanitizers} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${_karvo_sanitizers})
endif()

# Our own code: warnings are errors, hidden visibility (the plug-ins export
# only their entry points).
function(karvo_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
  if(KARVO_SANITIZE)
    # The sanitizers' instrumentation gives false warnings (array bounds,
    # uninitialised values); the plain build keeps them errors.
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
  set_target_properties(${target} PROPERTIES
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# The stored routines (packages/) in a program that opens a database: loaded
# even where the program calls none of their functions itself, since they
# register themselves when loaded (the program's shared libraries are all
# kept, not only those it calls).
function(karvo_link_packages target)
  target_link_libraries(${target} PRIVATE karvo_packages)
  target_link_options(${target} PRIVATE LINKER:--no-as-needed)
endfunction()

# A static library of one folder of the tree.
function(karvo_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  karvo_target_defaults(${name})
  if(A_INCLUDES)
    target_include_directories(${name} PUBLIC ${A_INCLUDES})
  endif()
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# A GoogleTest executable; every test case becomes a ctest test so that
# `ctest -j` runs them in parallel. Tests run headless.
function(karvo_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  karvo_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  karvo_link_packages(${name})
  # The trees' paths come from karvo_test_paths only, so that a test's own
  # objects do not depend on where the tree is and come from the cache.
  target_link_libraries(${name} PRIVATE karvo_test_paths)
  include(GoogleTest)
  gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      DISCOVERY_TIMEOUT 60)
endfunction()
