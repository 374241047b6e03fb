# Source files of src/ui, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/False_object.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UI_Manager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ok.cpp
)
