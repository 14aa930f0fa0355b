# GoogleTest from Debian's source package (or any GoogleTest source folder), built with the
# project's toolchain. Without it the programs still build, and the tests are left out.
set(googletestSource /usr/src/googletest CACHE PATH "GoogleTest sources")
if(EXISTS ${googletestSource}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${googletestSource} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  message(STATUS "No GoogleTest sources in ${googletestSource}: the tests are not built")
endif()
