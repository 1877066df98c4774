# How a folder becomes a build target.
#
# Every target sees the headers of its own folder and of the targets it links, and no
# others: each folder is exposed through a tree of its own under the build folder
# (layers/<target>/<folder> links to the source folder), and that tree is the target's
# public include directory. An include of a layer above is then a compile error, and a
# call into one a link error.

function(vyr_expose_folder target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# vyr_layer(NAME SOURCES file... [LINKS target...] [OBJECT])
function(vyr_layer name)
  cmake_parse_arguments(arg "OBJECT" "" "SOURCES;LINKS" ${ARGN})
  if(arg_OBJECT)
    add_library(${name} OBJECT ${arg_SOURCES})
  else()
    add_library(${name} STATIC ${arg_SOURCES})
  endif()
  target_compile_options(${name} PRIVATE ${VYR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  vyr_expose_folder(${name})
endfunction()

# vyr_program(NAME SOURCES file... [LINKS target...])
function(vyr_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_compile_options(${name} PRIVATE ${VYR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${arg_LINKS})
  vyr_expose_folder(${name})
endfunction()

# vyr_tests(NAME SOURCES file... [LINKS target...]): a test program of one folder,
# registered with ctest test by test.
function(vyr_tests name)
  if(NOT VYR_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LINKS" ${ARGN})
  vyr_program(${name} SOURCES ${arg_SOURCES} LINKS ${arg_LINKS} GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
