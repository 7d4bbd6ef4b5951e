# rp_add_qt_test(<name> <sources...>): one Qt Test executable, run as one ctest test on the
# offscreen platform with a private runtime folder and a fixed locale.
function(rp_add_qt_test name)
  add_executable(${name} ${ARGN})
  rp_warnings(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE recallpad_fakes recallpad_gui Qt6::Test)
  set(runtime ${CMAKE_CURRENT_BINARY_DIR}/${name}-runtime)
  file(MAKE_DIRECTORY ${runtime})
  file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime};LC_ALL=ja_JP.UTF-8;LANG=ja_JP.UTF-8"
    TIMEOUT 120)
endfunction()
