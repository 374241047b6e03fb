# Source files of src/combat, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AI_towards_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemySubscribe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemySubscribe_Attacks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Generic_Health_System.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RagDoll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RagdollHelper.cpp
)
