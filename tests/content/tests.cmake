# Tests of src/content.
vc_add_test(content_tests
  ${CMAKE_CURRENT_LIST_DIR}/HeroValuesTest.cpp
)
