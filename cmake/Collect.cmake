# Source collection shared by the subsystem folders, so parts can be added without editing a
# common list: <dir>/*.cpp is widget-free and joins recallpad_core; <dir>/ui/*.cpp holds widgets
# and joins recallpad_gui.
function(rp_collect_sources)
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(core_sources)
    target_sources(recallpad_core PRIVATE ${core_sources})
  endif()
  if(RECALLPAD_BUILD_GUI)
    file(GLOB gui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
    if(gui_sources)
      target_sources(recallpad_gui PRIVATE ${gui_sources})
    endif()
  endif()
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt.
function(rp_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
