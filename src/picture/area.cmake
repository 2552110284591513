# The colouring screen's picture: fitting, zoom limits, numbers by zoom, taps and hints.
list(APPEND TESSERA_PICTURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PictureArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegionPulse.cpp
)
