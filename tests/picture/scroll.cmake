tessera_add_test_suite(picture_scroll_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureScrollAreaTest.cpp
  LIBRARIES tessera_picture tessera_engine_platform)
