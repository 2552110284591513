# Included from bench/CMakeLists.txt: speed of the user-interface layer and renderer.
find_package(SDL2 REQUIRED)
pkg_check_modules(UI_BENCH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE
  tessera_engine_platform tessera_demo_scene tessera_bench_support SDL2::SDL2
  PkgConfig::UI_BENCH_EPOXY)
