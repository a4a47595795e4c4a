# The library's sources, shared by the native build and the MinGW cross builds.
set(TSY_CONDINST_SOURCES
  conduit_manager.cpp
  conduit_registration.cpp
  handheld_install.cpp
  hotsync_control.cpp
  installer_entry_points.cpp
  installer_messages.cpp
  path_buffer.cpp
  pe_version_reader.cpp
  platform.cpp)
if(WIN32)
  list(APPEND TSY_CONDINST_SOURCES platform_win32.cpp)
else()
  list(APPEND TSY_CONDINST_SOURCES platform_posix.cpp)
endif()
list(TRANSFORM TSY_CONDINST_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
