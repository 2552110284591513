# `cpack -G DEB` (scripts/package) makes the Debian package of what TesseraInstall.cmake
# installs. Library dependencies are computed by dpkg-shlibdeps from the program; only what it
# cannot see is named by hand.
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VENDOR "Tessera developers")
set(CPACK_PACKAGE_CONTACT "Tessera developers <maintainers@tessera.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-by-number picture game")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above it as the synopsis line and indents it as Debian's control file
# wants, but leaves the lines as they are: under 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tessera cuts every picture into numbered regions: pick a colour
from the palette and tap the regions that carry its number until the
picture is complete. Hundreds of pictures in categories, from animals
to stained glass, with zoom, hints and a collection of finished works.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Appended to what dpkg-shlibdeps computes. libcurl is opened with dlopen only when the game
# first goes online (src/engine/net/CurlLibrary), and libepoxy opens the GL and EGL libraries the
# same way, so none of them shows in the program's links; the fonts are read from their Debian
# paths (src/engine/render/Font.cpp, src/app/kit/Theme.cpp).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libgl1, libegl1, fonts-quicksand, fonts-dejavu-core")
# The share buttons hand finished pictures to the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
