# Source files of src/platform/legwalk, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LegIk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmoothFollowCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SurfaceWalker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SurfaceWanderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WalkerFigure.cpp
)
