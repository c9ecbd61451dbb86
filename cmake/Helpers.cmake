# One library target per source folder; every .cpp in the folder belongs to it,
# so adding a file never means editing this build.
function(ostrivane_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# Each tests/<folder>/test_*.cpp is one QtTest program and one CTest case,
# run offscreen.  Files named support_*.cpp are shared by the folder's tests.
function(ostrivane_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support_*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support_*.h)
  foreach(test ${tests})
    get_filename_component(base ${test} NAME_WE)
    set(target ${folder}_${base})
    add_executable(${target} ${test} ${support})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} testcommon Qt6::Test)
    target_compile_definitions(${target} PRIVATE
      TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      PROGRAM_DIR="${PROGRAM_DIR}"
      TEST_BIN_DIR="${CMAKE_BINARY_DIR}/tests")
    add_test(NAME ${folder}.${base} COMMAND ${target})
    # A skipped case makes the whole program count as not run, so that the
    # summary shows it instead of a pass.
    set_tests_properties(${folder}.${base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FONT_DPI=96"
      TIMEOUT 300 LABELS ${folder}
      SKIP_REGULAR_EXPRESSION "SKIP   : ")
    # Tests that play real media share the machine's sound server and decoders;
    # run side by side under load their timings drift, so they take turns.
    file(READ ${test} body)
    if(body MATCHES "MediaDevice|mediadevice|support_son|pulseaudio")
      set_tests_properties(${folder}.${base} PROPERTIES RESOURCE_LOCK media_device)
    endif()
  endforeach()
endfunction()

# A program the export hands out (the player and its media module) keeps its
# debug information in a file of its own beside it (`<file>.debug`, found by
# the debugger through the link it leaves), so that what the export copies is
# the program alone.  The sanitizer build symbolizes its reports from the
# binaries and keeps them whole.
function(ostrivane_published target)
  if(OSTRIVANE_SANITIZE OR OSTRIVANE_FUZZ OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
