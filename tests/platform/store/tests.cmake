# Tests of src/platform/store. Add files as ${CMAKE_CURRENT_LIST_DIR}/File.cpp and enable the line below.
vc_add_test(platform_store_tests
  ${CMAKE_CURRENT_LIST_DIR}/KeyValueStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowerLossDisk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowerLossFileSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowerLossTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowerLossVfs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreCrashTest.cpp
)
# The tests make foreign SQLite files of their own to check that the store refuses them, and
# put a power-cutting file system under the store.
target_link_libraries(platform_store_tests PRIVATE SQLite::SQLite3)
