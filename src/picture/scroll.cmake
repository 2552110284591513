# The picture's zoom and pan input area.
list(APPEND TESSERA_PICTURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PictureScrollArea.cpp
)
