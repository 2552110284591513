# Included from bench/CMakeLists.txt: the game's start to its library, and flings through it.
pkg_check_modules(LIBRARY_BENCH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_executable(library_bench ${CMAKE_CURRENT_LIST_DIR}/library_bench.cpp)
target_link_libraries(library_bench PRIVATE
  tessera_app tessera_bench_support PkgConfig::LIBRARY_BENCH_EPOXY)
target_compile_definitions(library_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}")
