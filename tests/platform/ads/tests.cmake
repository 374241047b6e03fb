# Tests of src/platform/ads.
vc_add_test(platform_ads_tests
  ${CMAKE_CURRENT_LIST_DIR}/LocalAdsTest.cpp
)
