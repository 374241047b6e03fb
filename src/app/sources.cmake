# Source files of src/app, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vigilcity PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dumps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Soak.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowedGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
)
