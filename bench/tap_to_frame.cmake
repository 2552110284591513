# Included from bench/CMakeLists.txt: a tap on the colouring screen's picture until its frame is shown.
pkg_check_modules(TAP_TO_FRAME_EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_executable(tap_to_frame_bench ${CMAKE_CURRENT_LIST_DIR}/tap_to_frame_bench.cpp)
target_link_libraries(tap_to_frame_bench PRIVATE
  tessera_picture tessera_engine_platform tessera_bench_support PkgConfig::TAP_TO_FRAME_EPOXY)
target_compile_definitions(tap_to_frame_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
