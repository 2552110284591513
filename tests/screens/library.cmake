# Included from tests/screens/CMakeLists.txt: the library, works and main screens, the picture
# choice popup, and picture snapshots on GL.
tessera_add_test_suite(screens_library_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LibraryScreenTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MyWorksScreenTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SelectLevelPopupTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MainScreenTest.cpp
  LIBRARIES tessera_screens tessera_engine_platform
  LABELS threads)
tessera_add_test_suite(screens_snapshot_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureSnapshotTest.cpp
  LIBRARIES tessera_screens tessera_engine_platform
  LABELS gl)
