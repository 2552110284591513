# The picture drawn as batches of region meshes, and the region numbers over it.
list(APPEND TESSERA_PICTURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PictureCreator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorNumbersText.cpp
)
