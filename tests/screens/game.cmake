# Included from tests/screens/CMakeLists.txt: the palette and the colouring screen.
tessera_add_test_suite(screens_game_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ColorListTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ColorListProgressTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GameScreenTest.cpp
  LIBRARIES tessera_screens tessera_engine_platform)
