# Included from bench/CMakeLists.txt: peak memory of the game playing the largest picture.
add_executable(play_memory_bench ${CMAKE_CURRENT_LIST_DIR}/play_memory_bench.cpp)
target_link_libraries(play_memory_bench PRIVATE tessera_app tessera_bench_support)
target_compile_definitions(play_memory_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
