tessera_add_test_suite(picture_area_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureAreaTest.cpp
  LIBRARIES tessera_picture tessera_engine_platform)
tessera_add_test_suite(picture_area_redraw_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureAreaRedrawTest.cpp
  LIBRARIES tessera_picture tessera_engine_platform
  LABELS gl)
target_compile_definitions(picture_area_redraw_tests PRIVATE
  TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
