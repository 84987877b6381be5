# brisola_area(NAME DIR [ALSO folders...] [DEPS areas...] [LIBS libraries...] [EXCLUDE subfolders...])
# Makes one static library from every .cpp under DIR and the ALSO folders (but
# under excluded subfolders of DIR, which are areas of their own). A folder
# with no sources yet gives an interface library, so dependants link either way.
function(brisola_area name dir)
  cmake_parse_arguments(A "" "" "ALSO;DEPS;LIBS;EXCLUDE" ${ARGN})
  # Recorded for the include check (scripts/check-includes), which lets an
  # area include only its own headers and those of the areas it declares.
  string(REPLACE ";" "," deps "${A_DEPS}")
  set(folders ${dir} ${A_ALSO})
  string(REPLACE ";" "," folder_list "${folders}")
  set_property(GLOBAL APPEND_STRING PROPERTY BRISOLA_AREAS "${name}\t${folder_list}\t${deps}\n")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(also IN LISTS A_ALSO)
    file(GLOB_RECURSE also_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${also}/*.cpp)
    list(APPEND srcs ${also_srcs})
  endforeach()
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${ex}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_LIBS})
  endif()
endfunction()

# brisola_tests(AREA DIR) makes the test executable test_AREA from every .cpp
# under tests/DIR and registers its cases with CTest.
function(brisola_tests area dir)
  cmake_parse_arguments(A "" "" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${dir}/${ex}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${area} ${srcs})
  target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(test_${area} PRIVATE ${area} ${A_LIBS} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(test_${area} PRIVATE
    BRISOLA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BRISOLA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  # Rows of parameterised tests are named by their name generators, never by
  # the bytes of their parameters.
  gtest_discover_tests(test_${area} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 300)
endfunction()

# Writes the recorded areas to <build>/areas.txt once the whole project has
# been read, and registers the include and subscription checks as tests.
function(brisola_write_areas)
  get_property(areas GLOBAL PROPERTY BRISOLA_AREAS)
  file(WRITE ${CMAKE_BINARY_DIR}/areas.txt "${areas}")
  if(BRISOLA_TESTS)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    if(Python3_FOUND)
      add_test(NAME include_check
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-includes ${CMAKE_BINARY_DIR})
      add_test(NAME include_check_rules
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/check_includes_test.py)
      add_test(NAME subscription_check
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-subscriptions)
      add_test(NAME subscription_check_rules
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/scripts/check_subscriptions_test.py)
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brisola_write_areas)
