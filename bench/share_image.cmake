# Included from bench/CMakeLists.txt: a share image of the largest picture, request to callback.
add_executable(share_image_bench ${CMAKE_CURRENT_LIST_DIR}/share_image_bench.cpp)
target_link_libraries(share_image_bench PRIVATE tessera_app tessera_bench_support)
target_compile_definitions(share_image_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
