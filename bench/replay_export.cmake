# Included from bench/CMakeLists.txt: a replay exported as a GIF, bytes to file, off the main thread.
add_executable(replay_export_bench ${CMAKE_CURRENT_LIST_DIR}/replay_export_bench.cpp)
target_link_libraries(replay_export_bench PRIVATE tessera_replay tessera_bench_support)
target_compile_definitions(replay_export_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
