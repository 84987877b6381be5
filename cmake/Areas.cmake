# Each area's sources (and each test program's) are compiled a few files at
# a time, each batch as one translation unit (CMake's unity build): most of a
# file's compile time goes on the headers it shares with its neighbours, so
# a first build takes well under half the time. An edit recompiles its whole
# batch; -DBRISOLA_UNITY=OFF compiles every file by itself. Files of one batch
# share their anonymous namespaces, so two helpers of the same name in the
# files of an area clash there: give them names of their own.
option(BRISOLA_UNITY "Compile the sources of an area in batches (unity build)" ON)
set(BRISOLA_UNITY_BATCH 8 CACHE STRING "Source files of an area compiled as one batch")
set(BRISOLA_UNITY_TEST_BATCH 8 CACHE STRING "Test files of a test program compiled as one batch")

# Files compiled by themselves, outside the batches: their helpers or their
# unqualified names would meet a neighbour's (paths from the source folder).
set(BRISOLA_UNITY_ALONE
  src/mobile/service/stock/converters/ObjectToGeneralSettings.cpp
  src/mobile/service/stock/converters/ProductObjectConverters.cpp
  src/mobile/module/account/password/PasswordScreens.cpp
  src/mobile/module/account/forms/DeliveryAddressEntryController.cpp
  src/mobile/module/payment/OrderCommands.cpp
  src/mobile/module/account/forms/CustomerDetailsScreens.cpp
  tests/mobile/module/account/AccountDataCommandsTest.cpp
  tests/platform/native/EmulatedFtpPyftpdlibTest.cpp
  tests/mobile/module/product/util/layout/ShuffleTest.cpp
  tests/mobile/module/account/CustomerSessionTest.cpp
)

# brisola_unity(TARGET BATCH) compiles TARGET's sources in batches of BATCH.
function(brisola_unity target batch)
  if(BRISOLA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    list(TRANSFORM BRISOLA_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE alone)
    set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# brisola_area(NAME [DIR] [ALSO folders...] [TOP folders...] [DEPS areas...] [LIBS libraries...]
#              [EXCLUDE subfolders...] [SUBSYSTEM n] [MODULE | VALUES])
# Makes one static library from every .cpp under DIR and the ALSO folders
# (but under excluded subfolders of any of them, which are areas of their
# own), and from the .cpp files directly in the TOP folders (their
# subfolders belong to other areas); an area of TOP folders alone names no
# DIR. A folder with no sources yet gives an
# interface library, so dependants link either way. SUBSYSTEM names the
# subsystem whose Parts the area holds; MODULE marks a screen module
# (src/mobile/module/<name>/ of subsystems 12 to 23), which may depend on no
# other module, and VALUES an area of plain values of a later subsystem that
# lower subsystems may hold (scripts/check-includes).
function(brisola_area name)
  cmake_parse_arguments(A "MODULE;VALUES" "SUBSYSTEM" "ALSO;TOP;DEPS;LIBS;EXCLUDE" ${ARGN})
  # Recorded for the include check (scripts/check-includes), which lets an
  # area include only its own headers and those of the areas it declares.
  string(REPLACE ";" "," deps "${A_DEPS}")
  set(folders ${A_UNPARSED_ARGUMENTS} ${A_ALSO})
  set(recorded ${folders})
  foreach(top IN LISTS A_TOP)
    list(APPEND recorded "${top}/*")
  endforeach()
  string(REPLACE ";" "," folder_list "${recorded}")
  set(kind "")
  if(A_MODULE)
    set(kind module)
  elseif(A_VALUES)
    set(kind values)
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY BRISOLA_AREAS
    "${name}\t${folder_list}\t${deps}\t${A_SUBSYSTEM}\t${kind}\n")
  set(srcs "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE folder_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    foreach(ex IN LISTS A_EXCLUDE)
      list(FILTER folder_srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/${ex}/")
    endforeach()
    list(APPEND srcs ${folder_srcs})
  endforeach()
  foreach(top IN LISTS A_TOP)
    file(GLOB top_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${top}/*.cpp)
    list(APPEND srcs ${top_srcs})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    brisola_unity(${name} ${BRISOLA_UNITY_BATCH})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_LIBS})
  endif()
endfunction()

# brisola_program(NAME SOURCE DEPS areas... [LIBS libraries...]) makes the
# executable NAME from one source file directly under src/, whose includes
# the include check holds to DEPS like an area's.
function(brisola_program name source)
  cmake_parse_arguments(A "" "" "DEPS;LIBS" ${ARGN})
  string(REPLACE ";" "," deps "${A_DEPS}")
  set_property(GLOBAL APPEND_STRING PROPERTY BRISOLA_AREAS "${name}\t${source}\t${deps}\t\tprogram\n")
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${source})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${A_LIBS})
endfunction()

# brisola_tests(AREA [DIR] [ALSO dirs...] [TOP dirs...] [EXCLUDE subdirs...] [LIBS libraries...] [DEMO])
# makes the test executable test_AREA from every .cpp under tests/DIR and the
# ALSO folders of tests/ (but under excluded subfolders, whose tests belong
# to other areas) and directly in the TOP folders, as brisola_area picks an
# area's sources, and registers its cases with CTest. DEMO links the helper
# that starts the demo backend for tests that talk to it.
function(brisola_tests area)
  cmake_parse_arguments(A "DEMO" "" "ALSO;TOP;EXCLUDE;LIBS" ${ARGN})
  set(srcs "")
  foreach(folder IN ITEMS ${A_UNPARSED_ARGUMENTS} ${A_ALSO})
    file(GLOB_RECURSE folder_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    foreach(ex IN LISTS A_EXCLUDE)
      list(FILTER folder_srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${folder}/${ex}/")
    endforeach()
    list(APPEND srcs ${folder_srcs})
  endforeach()
  foreach(top IN LISTS A_TOP)
    file(GLOB top_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${top}/*.cpp)
    list(APPEND srcs ${top_srcs})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${area} ${srcs})
  brisola_unity(test_${area} ${BRISOLA_UNITY_TEST_BATCH})
  if(BRISOLA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ warns of a class whose base lies in an anonymous namespace (the
    # test of a fixture) outside the main file, where a header could define
    # it twice; in a batch every test file is an included one.
    target_compile_options(test_${area} PRIVATE -Wno-subobject-linkage)
  endif()
  target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(test_${area} PRIVATE ${area} ${A_LIBS} test_main GTest::gtest GTest::gmock)
  if(mobile_modules IN_LIST A_LIBS)
    # A composition of the module list maps the tests' stand-ins where it
    # leaves a module out (tests/support/mobile/standins).
    target_link_libraries(test_${area} PRIVATE test_standins)
  endif()
  # Relative to the build folder, where every test runs, so that one source
  # compiles to the same object in every checkout and ccache can share it.
  file(RELATIVE_PATH source_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  if(source_from_build STREQUAL "")
    set(source_from_build ".")
  endif()
  target_compile_definitions(test_${area} PRIVATE
    BRISOLA_SOURCE_DIR="${source_from_build}" BRISOLA_TEST_DATA="${source_from_build}/tests/data")
  if(A_DEMO)
    target_link_libraries(test_${area} PRIVATE test_demo_peer)
    add_dependencies(test_${area} brisola_demo_backend)
  endif()
  # Rows of parameterised tests are named by their name generators, never by
  # the bytes of their parameters.
  gtest_discover_tests(test_${area} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 300)
endfunction()

# Writes the recorded areas to <build>/areas.txt once the whole project has
# been read, and registers the include, subscription and callback checks as
# tests.
function(brisola_write_areas)
  get_property(areas GLOBAL PROPERTY BRISOLA_AREAS)
  file(WRITE ${CMAKE_BINARY_DIR}/areas.txt "${areas}")
  if(BRISOLA_TESTS)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    if(Python3_FOUND)
      add_test(NAME include_check
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-includes ${CMAKE_BINARY_DIR}
        --doc ${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md)
      add_test(NAME include_check_rules
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/check_includes_test.py)
      add_test(NAME subscription_check
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-subscriptions)
      add_test(NAME subscription_check_rules
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/check_subscriptions_test.py)
      add_test(NAME callback_check
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-callbacks)
      add_test(NAME callback_check_rules
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/check_callbacks_test.py)
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brisola_write_areas)
