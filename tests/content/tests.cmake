# Tests of src/content. The headless-run test runs the built executable.
vc_add_test(content_tests
  ${CMAKE_CURRENT_LIST_DIR}/CarTheftRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterLooksTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectPresetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSoundsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroValuesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowersRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SandboxTest.cpp
)
add_dependencies(content_tests vigilcity)
