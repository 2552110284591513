# Included from bench/CMakeLists.txt: frame times of the viewer's picture while it pans and zooms.
pkg_check_modules(PICTURE_FRAME_EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_executable(picture_frame_bench ${CMAKE_CURRENT_LIST_DIR}/picture_frame_bench.cpp)
target_link_libraries(picture_frame_bench PRIVATE
  tessera_viewer_core tessera_engine_platform tessera_bench_support PkgConfig::PICTURE_FRAME_EPOXY)
target_compile_definitions(picture_frame_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
