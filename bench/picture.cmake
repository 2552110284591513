# Included from bench/CMakeLists.txt: building the picture's region and number meshes.
add_executable(picture_mesh_bench ${CMAKE_CURRENT_LIST_DIR}/picture_mesh_bench.cpp)
target_link_libraries(picture_mesh_bench PRIVATE
  tessera_picture tessera_engine_platform tessera_bench_support)
target_compile_definitions(picture_mesh_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
