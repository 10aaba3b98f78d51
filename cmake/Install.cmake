# Installing Tumbrix: the executable (which embeds everything it needs at run
# time), its desktop entry, AppStream metadata, icons, manual page and the
# notices of the works it embeds; and the Debian package made from the same
# rules (`cpack -G DEB` in the build folder, or `./run.sh package`).

# The AppStream id and desktop entry name. Reverse-DNS as desktops expect.
set(TUMBRIX_APP_ID "org.tumbrix.tumbrix")

# AppStream metadata: the home page and a screenshot only when the game has a
# home page to point them at.
function(tumbrix_metainfo out home_page)
    set(TUMBRIX_METAINFO_WEB "")
    if(home_page)
        set(TUMBRIX_METAINFO_WEB "<url type=\"homepage\">${home_page}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>The sheep in the first level, with its chick</caption>
      <image type=\"source\" width=\"800\" height=\"600\">${home_page}/screenshots/level-1.png</image>
    </screenshot>
  </screenshots>")
    endif()
    configure_file("${CMAKE_SOURCE_DIR}/res/desktop/tumbrix.metainfo.xml.in" "${out}" @ONLY)
endfunction()
set(TUMBRIX_METAINFO "${CMAKE_BINARY_DIR}/${TUMBRIX_APP_ID}.metainfo.xml")
tumbrix_metainfo("${TUMBRIX_METAINFO}" "${TUMBRIX_HOME_PAGE}")
# A copy with a home page, so the tests validate the screenshot markup too.
tumbrix_metainfo("${CMAKE_BINARY_DIR}/metainfo-with-home-page.xml" "https://tumbrix.example.org")

# The notices of the font and soundfont, as a Debian copyright file.
file(READ "/usr/share/doc/fonts-liberation2/copyright" font_copyright)
string(FIND "${font_copyright}" "\nFiles: *" font_from)
string(FIND "${font_copyright}" "\nFiles: debian/*" font_to)
if(font_from LESS 0 OR font_to LESS font_from)
    message(FATAL_ERROR "cannot find the font's licence in fonts-liberation2's copyright file")
endif()
math(EXPR font_from "${font_from} + 10")  # past "\nFiles: *\n"
math(EXPR font_length "${font_to} - ${font_from} + 1")
string(SUBSTRING "${font_copyright}" ${font_from} ${font_length} FONT_NOTICE)
execute_process(COMMAND dpkg-query -W -f=\${Version} fonts-liberation2
                OUTPUT_VARIABLE FONT_VERSION ERROR_QUIET)
configure_file("${CMAKE_SOURCE_DIR}/doc/copyright.in" "${CMAKE_BINARY_DIR}/copyright" @ONLY)

install(TARGETS tumbrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES res/desktop/tumbrix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${TUMBRIX_APP_ID}.desktop)
install(FILES "${TUMBRIX_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${TUMBRIX_MANPAGE}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${CMAKE_BINARY_DIR}/copyright" res/CREDITS-audio.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
get_property(icon_pngs GLOBAL PROPERTY TUMBRIX_ICON_PNGS)
foreach(entry ${icon_pngs})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 size)
    list(GET parts 1 png)
    install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tumbrix.png)
endforeach()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumbrix)
set(CPACK_PACKAGE_VENDOR "The Tumbrix team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "platform game: a sheep eats the chicks that flee from it")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player 2D platform game. The sheep runs, jumps, pushes eggs and\n"
    "springs, rides air streams, is shrunk and restored by magic wands, and eats\n"
    "the chicks that flee from it. Fifty levels, a credits level, a title screen\n"
    "with settings, a level selection and saved records.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tumbrix team <team@tumbrix.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
