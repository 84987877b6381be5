# brisola_area(NAME DIR [ALSO folders...] [SHALLOW folders...] [DEPS areas...] [LIBS libraries...]
#              [EXCLUDE subfolders...] [EXCLUDE_SHALLOW subfolders...])
# Makes one static library from every .cpp under DIR and the ALSO folders, and
# from the files directly in the SHALLOW folders (not their subfolders), but
# not from under excluded subfolders of DIR, which are areas of their own, nor
# from the files directly in the EXCLUDE_SHALLOW subfolders of DIR. A folder
# with no sources yet gives an interface library, so dependants link either way.
function(brisola_area name dir)
  cmake_parse_arguments(A "" "" "ALSO;SHALLOW;DEPS;LIBS;EXCLUDE;EXCLUDE_SHALLOW" ${ARGN})
  # Recorded for the include check (scripts/check-includes), which lets an
  # area include only its own headers and those of the areas it declares; a
  # shallow folder is recorded as "folder/*".
  string(REPLACE ";" "," deps "${A_DEPS}")
  set(folders ${dir} ${A_ALSO})
  foreach(shallow IN LISTS A_SHALLOW)
    list(APPEND folders "${shallow}/*")
  endforeach()
  string(REPLACE ";" "," folder_list "${folders}")
  set_property(GLOBAL APPEND_STRING PROPERTY BRISOLA_AREAS "${name}\t${folder_list}\t${deps}\n")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(also IN LISTS A_ALSO)
    file(GLOB_RECURSE also_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${also}/*.cpp)
    list(APPEND srcs ${also_srcs})
  endforeach()
  foreach(shallow IN LISTS A_SHALLOW)
    file(GLOB shallow_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${shallow}/*.cpp)
    list(APPEND srcs ${shallow_srcs})
  endforeach()
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${ex}/")
  endforeach()
  foreach(ex IN LISTS A_EXCLUDE_SHALLOW)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${ex}/[^/]+$")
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

# brisola_tests(AREA DIR [EXCLUDE subfolders...] [EXCLUDE_SHALLOW subfolders...] [LIBS ...])
# makes the test executable test_AREA from every .cpp under tests/DIR (as
# brisola_area picks them) and registers its cases with CTest.
function(brisola_tests area dir)
  cmake_parse_arguments(A "" "" "EXCLUDE;EXCLUDE_SHALLOW;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${dir}/${ex}/")
  endforeach()
  foreach(ex IN LISTS A_EXCLUDE_SHALLOW)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${dir}/${ex}/[^/]+$")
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
# been read, and registers the include check as a test.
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
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brisola_write_areas)
