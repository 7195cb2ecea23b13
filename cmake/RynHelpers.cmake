# With globbed sources, Qt's code generation in an existing build does not notice a newly
# added file (a new form or Q_OBJECT header then fails to compile): its own dependency list
# is the one of its last run. When a target's list of sources changes, its code-generation
# stamp is removed at configure time, so the next build runs it again.
function(ryn_autogen_follows_sources target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${sources}")
    file(WRITE ${list_file} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# A shared library from every source, header, form and resource file of the calling folder.
#   ryn_add_library(<name> [LINKS <targets>...])
function(ryn_add_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} SHARED ${sources})
  ryn_autogen_follows_sources(${name} "${sources}")
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_LIBRARY)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# One test program per tst_*.cpp file of the calling folder, each run by CTest from a
# folder of its own (its application folder), headless, in the machine's time zone.
# AREA names the tests' area when the folder is a subfolder of one (default: the folder).
# The programs named in FAR_ZONE (tst_<name>) depend on the clock: CTest runs each of them a
# second time, as <test>_farzone, with the machine's zone far from the exchange's (where the
# exchange's day straddles two local dates). Sharing their folder, the two never run at once.
#   ryn_add_tests([AREA <area>] LINKS <targets>... [SOURCES <extra sources>...]
#                 [FAR_ZONE <tst_name>...])
function(ryn_add_tests)
  cmake_parse_arguments(ARG "" "AREA" "LINKS;SOURCES;FAR_ZONE" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(ARG_AREA)
    set(area ${ARG_AREA})
  endif()
  foreach(name ${ARG_FAR_ZONE})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
      message(FATAL_ERROR "FAR_ZONE names ${name}, which has no ${name}.cpp here")
    endif()
  endforeach()
  set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  foreach(test_source ${tests})
    get_filename_component(test_name ${test_source} NAME_WE)
    set(target ${area}_${test_name})
    set(folder ${CMAKE_BINARY_DIR}/tests/${area}/${test_name})
    add_executable(${target} ${test_source} ${ARG_SOURCES})
    ryn_autogen_follows_sources(${target} "${test_source};${ARG_SOURCES}")
    target_link_libraries(${target} PRIVATE Qt5::Test testsupport ${ARG_LINKS})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      WORKING_DIRECTORY ${folder} ENVIRONMENT "${environment}" TIMEOUT 300)
    if(test_name IN_LIST ARG_FAR_ZONE)
      add_test(NAME ${target}_farzone COMMAND ${target})
      set_tests_properties(${target}_farzone PROPERTIES
        WORKING_DIRECTORY ${folder} ENVIRONMENT "${environment};TZ=America/Los_Angeles"
        TIMEOUT 300)
      set_tests_properties(${target} ${target}_farzone PROPERTIES RESOURCE_LOCK ${target})
    endif()
  endforeach()
endfunction()
