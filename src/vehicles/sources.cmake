# Source files of src/vehicles, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CarCam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroDrivenCar.cpp
)
