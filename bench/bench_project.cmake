# Figures for reading and saving the largest legal project; prints them, asserts nothing.
if(NOT TESSALY_FUZZ)
  add_executable(bench_project ${CMAKE_CURRENT_LIST_DIR}/bench_project.cpp)
  tessaly_warnings(bench_project)
  target_link_libraries(bench_project PRIVATE tessaly_project)
endif()
