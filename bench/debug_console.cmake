# Included from bench/CMakeLists.txt: a frame of the debug console's full log taking a new line.
add_executable(debug_console_bench ${CMAKE_CURRENT_LIST_DIR}/debug_console_bench.cpp)
target_link_libraries(debug_console_bench PRIVATE tessera_app tessera_bench_support)
target_compile_definitions(debug_console_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
