# The Debian package: `cmake --build build --target package` makes
# snedar_<version>_<arch>.deb. The version is the project's.
set(SNEDAR_MAINTAINER "Snedar maintainers <maintainers@snedar.invalid>")
set(SNEDAR_HOMEPAGE "https://snedar.invalid")
set(SNEDAR_APPSTREAM_ID "ru.ortvel.snedar")
# The screenshot to publish at ${SNEDAR_HOMEPAGE}/screenshots/main.png; the
# metainfo gives its size, read from its PNG header.
set(SNEDAR_SCREENSHOT ${CMAKE_SOURCE_DIR}/packaging/screenshots/main.png)
file(READ ${SNEDAR_SCREENSHOT} png_size OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING ${png_size} 0 8 png_w)
string(SUBSTRING ${png_size} 8 8 png_h)
math(EXPR SNEDAR_SCREENSHOT_WIDTH "0x${png_w}")
math(EXPR SNEDAR_SCREENSHOT_HEIGHT "0x${png_h}")

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(gen ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${gen})
string(TIMESTAMP SNEDAR_MAN_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP SNEDAR_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP SNEDAR_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

install(TARGETS snedar snedar-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS snedar-barcode-png snedar-print-pages LIBRARY DESTINATION ${SNEDAR_MODULE_DIR})
# A stripped package also leaves out the compiler's notes.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(f ${CMAKE_INSTALL_BINDIR}/snedar ${CMAKE_INSTALL_BINDIR}/snedar-cli
              ${SNEDAR_MODULE_DIR}/snedar-barcode-png.so ${SNEDAR_MODULE_DIR}/snedar-print-pages.so)
      execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                      \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${f} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
# The shipped application folder; comment/ is made empty, as git cannot hold it.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/snedar)
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/snedar/comment)

install(FILES ${pkg}/snedar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${pkg}/snedar.metainfo.xml.in ${gen}/${SNEDAR_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${gen}/${SNEDAR_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons, drawn by tools/icon.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_outputs ${gen}/icons/hicolor/scalable/apps/snedar.svg)
foreach(n IN LISTS icon_sizes)
  list(APPEND icon_outputs ${gen}/icons/hicolor/${n}x${n}/apps/snedar.png)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py ${gen}/icons
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py COMMENT "Drawing the icon")
install(DIRECTORY ${gen}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# The program carries the pictures too: a copy run where no theme has the icon still shows it.
set(icon_pngs ${icon_outputs})
list(FILTER icon_pngs INCLUDE REGEX "\\.png$")
qt_add_resources(snedar "snedar_icon" PREFIX "/icon" BASE ${gen}/icons/hicolor FILES ${icon_pngs})

# Manual pages; the command list of snedar-cli comes from its --help.
foreach(page snedar snedar-cli snedar.ru)
  configure_file(${pkg}/${page}.1.in ${gen}/${page}.1 @ONLY)
endforeach()
add_custom_command(OUTPUT ${gen}/snedar.1.gz
  COMMAND /usr/bin/python3 ${pkg}/make_manpage.py ${gen}/snedar.1 ${gen}/snedar.1.gz
  DEPENDS ${gen}/snedar.1 ${pkg}/make_manpage.py)
add_custom_command(OUTPUT ${gen}/snedar-cli.1.gz
  COMMAND /usr/bin/python3 ${pkg}/make_manpage.py ${gen}/snedar-cli.1 ${gen}/snedar-cli.1.gz $<TARGET_FILE:snedar-cli>
  DEPENDS ${gen}/snedar-cli.1 ${pkg}/make_manpage.py snedar-cli)
add_custom_command(OUTPUT ${gen}/ru/snedar.1.gz
  COMMAND /usr/bin/python3 ${pkg}/make_manpage.py ${gen}/snedar.ru.1 ${gen}/ru/snedar.1.gz
  DEPENDS ${gen}/snedar.ru.1 ${pkg}/make_manpage.py)
install(FILES ${gen}/snedar.1.gz ${gen}/snedar-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The program's own page also in the language of its windows.
install(FILES ${gen}/ru/snedar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

# Debian wants a copyright file and a compressed changelog.
configure_file(${pkg}/changelog.in ${gen}/changelog @ONLY)
add_custom_command(OUTPUT ${gen}/changelog.gz
  COMMAND /usr/bin/python3 ${pkg}/make_manpage.py ${gen}/changelog ${gen}/changelog.gz
  DEPENDS ${gen}/changelog ${pkg}/make_manpage.py)
install(FILES ${pkg}/copyright ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${pkg}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME snedar)

add_custom_target(package_files ALL DEPENDS ${icon_outputs} ${gen}/snedar.1.gz ${gen}/snedar-cli.1.gz ${gen}/ru/snedar.1.gz
  ${gen}/changelog.gz)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE SNEDAR_DEB_ARCH
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT SNEDAR_DEB_ARCH)
  set(SNEDAR_DEB_ARCH amd64)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snedar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_CONTACT "${SNEDAR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SNEDAR_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME snedar_${PROJECT_VERSION}_${SNEDAR_DEB_ARCH}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${SNEDAR_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SNEDAR_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# arj unpacks the update archives; xdg-utils opens help pages and links.
# libcurl, libmspack, libEMF and libxml2 are opened on first use (src/lazy), so the
# scan of the linked libraries does not see them: they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "arj, libcurl4, libmspack0, libemf1, libxml2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop cookbook with a Russian interface")
set(CPACK_PACKAGE_DESCRIPTION "Снедарь keeps a collection of recipes as a catalog tree and finds them by
full text, by the ingredients at hand, by a title fragment as you type, by
dictionary word, by picture and at random. It keeps your own recipes,
ratings, comments and marks, prints and exports a selection, shows reference
tables and cook's secrets, updates the collection from HTTP servers and pools
ratings on FTP servers. snedar-cli answers the same questions on the command
line.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
