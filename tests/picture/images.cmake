tessera_add_test_suite(picture_image_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureCreatorTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PictureImageTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ColorNumbersTextTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PictureGoldenTest.cpp
  LIBRARIES tessera_picture tessera_engine_platform
  LABELS gl)
target_compile_definitions(picture_image_tests PRIVATE
  TESSERA_GOLDEN_DIR="${CMAKE_SOURCE_DIR}/tests/golden"
  TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
