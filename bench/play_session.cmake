# Included from bench/CMakeLists.txt: every frame of a session played through the shipped game,
# by the end-to-end tests' player.
add_executable(play_session_bench ${CMAKE_CURRENT_LIST_DIR}/play_session_bench.cpp
  ${CMAKE_SOURCE_DIR}/tests/e2e/Player.cpp)
target_include_directories(play_session_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)
target_link_libraries(play_session_bench PRIVATE tessera_app tessera_bench_support GTest::gtest)
target_compile_definitions(play_session_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
