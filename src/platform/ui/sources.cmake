# Source files of src/platform/ui, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Selectable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Toggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiSystem.cpp
)
