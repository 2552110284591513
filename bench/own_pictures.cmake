# Included from bench/CMakeLists.txt: the game started and quit on a data folder holding a
# thousand of the player's own pictures.
add_executable(own_pictures_bench ${CMAKE_CURRENT_LIST_DIR}/own_pictures_bench.cpp)
target_link_libraries(own_pictures_bench PRIVATE tessera_app tessera_bench_support)
target_compile_definitions(own_pictures_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
