# Test helpers shared by every folder under tests/.
#
# rp_test_runtime(<var>)           a private 0700 XDG_RUNTIME_DIR for the calling folder's tests
# rp_test_data(<var>)              a private XDG_DATA_HOME for them, so that a test of the whole
#                                  program never writes the user's training journal
# rp_gtest(<name> SOURCES … LIBS … [QT] [DISCOVER] [ENV …] [TIMEOUT s])
#     a GoogleTest program; QT gives it the QApplication main of tests/doubles/gui and the
#     offscreen platform; DISCOVER registers each case as its own ctest test, otherwise the
#     program runs as one test named <name>
# rp_qt_test(<name> SOURCES … LIBS … [ENV …] [TIMEOUT s])
#     a Qt Test program (QTEST_MAIN) run on the offscreen platform as one ctest test

function(rp_test_runtime var)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime)
  file(MAKE_DIRECTORY ${dir})
  file(CHMOD ${dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

function(rp_test_data var)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/xdg-data)
  file(MAKE_DIRECTORY ${dir})
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

function(rp_gtest name)
  cmake_parse_arguments(ARG "QT;DISCOVER" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  rp_warnings(${name})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} recallpad_gui_test_doubles
                          recallpad_gtest_qt_main)
    rp_test_runtime(runtime)
    rp_test_data(data)
    if(NOT ARG_ENV)
      set(ARG_ENV "LANG=C.UTF-8")
    endif()
    set(env "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime};XDG_DATA_HOME=${data};${ARG_ENV}")
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
    set(env "${ARG_ENV}")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(ARG_DISCOVER)
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
  endif()
endfunction()

function(rp_qt_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  rp_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} recallpad_gui_test_doubles Qt6::Test)
  rp_test_runtime(runtime)
  rp_test_data(data)
  if(NOT ARG_ENV)
    set(ARG_ENV "LC_ALL=ja_JP.UTF-8;LANG=ja_JP.UTF-8")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime};XDG_DATA_HOME=${data};${ARG_ENV}"
    TIMEOUT ${ARG_TIMEOUT})
endfunction()
