# Included from bench/CMakeLists.txt: the player's own image, from the chosen file to the first
# frame of its colouring screen, in the whole game scene.
add_executable(own_image_bench ${CMAKE_CURRENT_LIST_DIR}/own_image_bench.cpp)
target_link_libraries(own_image_bench PRIVATE tessera_app tessera_bench_support)
target_compile_definitions(own_image_bench PRIVATE TESSERA_ASSETS_DIR="${TESSERA_ASSETS_DIR}"
  TESSERA_PHOTO="/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg"
  TESSERA_PHOTO_FIXTURES="/usr/lib/python3/dist-packages/skimage/data")
