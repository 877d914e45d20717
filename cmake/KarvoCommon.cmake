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

# Static libraries as thin archives: they name their objects instead of
# holding a second copy of them.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
set(CMAKE_JOB_POOL_LINK karvo_link)

# Sanitizers for the whole tree (the asan preset: "address;undefined").
set(KARVO_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address;undefined")
if(KARVO_SANITIZE)
  list(JOIN KARVO_SANITIZE "," _karvo_sanitizers)
  add_compile_options(-fsanitize=${_karvo_sanitizers} -fno-omit-frame-pointer)
  if("address" IN_LIST KARVO_SANITIZE AND "undefined" IN_LIST KARVO_SANITIZE
     AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC gives every global a redzone and a registration record, the
    # undefined-behaviour sanitizer's own check records too: three quarters of
    # each program's data and, in the plug-ins, of their relocations. An index
    # past the end of a global array is still caught (-fsanitize=bounds).
    add_compile_options(--param=asan-globals=0)
  endif()
  add_link_options(-fsanitize=${_karvo_sanitizers})
  # The instrumented programs are large: position-dependent programs need
  # none of the load-time relocations a position-independent one carries,
  # and unused sections are left out.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie> LINKER:--gc-sections)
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

# A test file (or a few) of a tests/ folder: an object library named `name`,
# whose objects join one test program of the folder, `<folder>_tests`
# (tests/billing -> billing_tests, tests/edoc/dialogs -> edoc_dialogs_tests).
# A few programs a folder, not one a file: each links the whole of its area
# statically, and hundreds of such copies would fill the disk. `name` keeps
# the file's own definitions and dependencies (target_compile_definitions,
# add_dependencies ... on it still hold). A file that names a test suite some
# other file of the program already names goes to the folder's next program
# (`<folder>_tests2` ...), since a program holds one fixture per suite; ALONE
# gives the file a program of its own (`name`), for one that changes the
# process as it loads. Every test case becomes a ctest test so that `ctest -j`
# runs them in parallel, each in a process of its own. Tests run headless.
function(karvo_add_test name)
  cmake_parse_arguments(A "ALONE" "" "SOURCES;LIBS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" base "${folder}_tests")
  # The suites the files name.
  set(suites)
  foreach(src ${A_SOURCES})
    if(src MATCHES "\\.cpp$")
      get_filename_component(abs ${src} ABSOLUTE)
      file(STRINGS ${abs} lines REGEX "^[A-Z_]*TEST[A-Z_]*\\( *[A-Za-z0-9_]+ *,")
      foreach(line ${lines})
        string(REGEX REPLACE "^[A-Z_]*TEST[A-Z_]*\\( *([A-Za-z0-9_]+) *,.*" "\\1" suite "${line}")
        list(APPEND suites ${suite})
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  if(A_ALONE)
    set(program ${name}_tests)
  else()
    set(n 1)
    while(TRUE)
      if(n EQUAL 1)
        set(program ${base})
      else()
        set(program ${base}${n})
      endif()
      get_property(taken GLOBAL PROPERTY KARVO_TEST_SUITES_${program})
      set(clash FALSE)
      foreach(suite ${suites})
        if(suite IN_LIST taken)
          set(clash TRUE)
        endif()
      endforeach()
      if(NOT clash)
        break()
      endif()
      math(EXPR n "${n} + 1")
    endwhile()
  endif()
  get_property(taken GLOBAL PROPERTY KARVO_TEST_SUITES_${program})
  list(APPEND taken ${suites})
  set_property(GLOBAL PROPERTY KARVO_TEST_SUITES_${program} ${taken})
  # A helper source that several files of the program list (a fixture, a
  # sample) is compiled once into it.
  get_property(seen GLOBAL PROPERTY KARVO_TEST_SOURCES_${program})
  set(sources)
  foreach(src ${A_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE)
    if(NOT abs IN_LIST seen)
      list(APPEND sources ${src})
      list(APPEND seen ${abs})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY KARVO_TEST_SOURCES_${program} ${seen})
  add_library(${name} OBJECT ${sources})
  karvo_target_defaults(${name})
  # The trees' paths come from karvo_test_paths only, so that a test's own
  # objects do not depend on where the tree is and come from the cache.
  target_link_libraries(${name} PUBLIC ${A_LIBS} GTest::gtest GTest::gmock karvo_test_paths)
  if(NOT TARGET ${program})
    add_executable(${program})
    karvo_target_defaults(${program})
    karvo_link_packages(${program})
    include(GoogleTest)
    gtest_discover_tests(${program}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
  endif()
  target_link_libraries(${program} PRIVATE ${name})
endfunction()
