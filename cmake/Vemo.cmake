# Helpers shared by every program's CMakeLists.

# CI turns every compiler warning into an error; a developer build keeps going and leaves the
# warning in build.log.
option(VEMO_WARNINGS_AS_ERRORS "Stop the build at a compiler warning" OFF)
if(VEMO_WARNINGS_AS_ERRORS)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Werror>)
endif()

# Copies a built program into the staging tree that scripts/device-env.sh installs:
# "windows" goes to \Windows, "install" to the install folder.
function(vemo_stage target destination)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/device/${destination}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}>
            ${CMAKE_BINARY_DIR}/device/${destination}/
    VERBATIM)
endfunction()

# Stages plain files (sources or build outputs) the same way:
#   vemo_stage_files(<name> <destination> <files...>)
function(vemo_stage_files name destination)
  set(staged)
  foreach(file ${ARGN})
    get_filename_component(fileName ${file} NAME)
    set(output ${CMAKE_BINARY_DIR}/device/${destination}/${fileName})
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${output}
      DEPENDS ${file} VERBATIM)
    list(APPEND staged ${output})
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${staged})
endfunction()

# A GUI program: Unicode entry point (wWinMain), Windows subsystem.
function(vemo_add_program target)
  add_executable(${target} WIN32 ${ARGN})
  target_link_options(${target} PRIVATE -municode)
endfunction()

# A GoogleTest executable run by ctest under Wine in the test device environment:
#   vemo_add_test(<name> SOURCES <files...> LIBS <libs...> [DEVICE])
# DEVICE marks tests that use the environment's shared folders, registry or installed programs,
# or show windows (the environment has one desktop, so another test's window would take the
# focus); they run one at a time.
function(vemo_add_test name)
  if(NOT TARGET GTest::gtest_main)
    return()
  endif()
  cmake_parse_arguments(arg "DEVICE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} vemo_testing GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED device TIMEOUT 900)
  if(arg_DEVICE)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK device_environment)
  endif()
endfunction()
