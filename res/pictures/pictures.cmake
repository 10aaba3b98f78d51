# The game's pictures: hand-written SVG files in res/pictures, rendered at
# build time by our own tool (tools/svgbmp) into the 24-bit keyed bitmaps the
# game embeds. A picture without an SVG yet keeps its stand-in.
#
#   picN.svg (1 to 131), level0.svg, edges.svg, back2.svg, back3.svg: BITMAP resources
#   sheep.svg: the window icon (ICON SHEEP) and the desktop icon PNGs
#
# Also made: contact_sheet.png and contact_backgrounds.png for review.

pkg_check_modules(SVGBMP_LIBS REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
add_executable(svgbmp tools/svgbmp/main.cpp tools/svgbmp/image.cpp tools/svgbmp/svg.cpp
                      tools/svgbmp/sheet.cpp)
target_include_directories(svgbmp PRIVATE src)
target_link_libraries(svgbmp PRIVATE tumbrix_bitmap)
target_link_libraries(svgbmp PRIVATE PkgConfig::SVGBMP_LIBS)

set(TUMBRIX_PICTURE_DIR "${CMAKE_SOURCE_DIR}/res/pictures")
set(TUMBRIX_PICTURE_OUT "${CMAKE_BINARY_DIR}/pictures")
set(TUMBRIX_ICON_OUT "${CMAKE_BINARY_DIR}/icons")
file(GLOB TUMBRIX_PICTURE_SOURCES CONFIGURE_DEPENDS "${TUMBRIX_PICTURE_DIR}/*.svg")
file(GLOB_RECURSE TUMBRIX_PICTURE_PARTS CONFIGURE_DEPENDS "${TUMBRIX_PICTURE_DIR}/parts/*")

set(TUMBRIX_PICTURE_BITMAPS "")
set(TUMBRIX_BACKGROUND_BITMAPS "")
set(TUMBRIX_ICON_FILES "")
foreach(svg ${TUMBRIX_PICTURE_SOURCES})
    get_filename_component(stem "${svg}" NAME_WE)
    string(TOUPPER "${stem}" name)
    set(bmp "${TUMBRIX_PICTURE_OUT}/${name}.bmp")
    if(name MATCHES "^PIC([1-9][0-9]*)$" AND CMAKE_MATCH_1 LESS_EQUAL 131)
        tumbrix_resource(BITMAP ${name} "${bmp}")
        list(APPEND TUMBRIX_PICTURE_BITMAPS "${bmp}")
    elseif(name STREQUAL "LEVEL0" OR name STREQUAL "EDGES")
        tumbrix_resource(BITMAP ${name} "${bmp}")
        list(APPEND TUMBRIX_PICTURE_BITMAPS "${bmp}")
    elseif(name MATCHES "^BACK[23]$")
        tumbrix_resource(BITMAP ${name} "${bmp}")
        list(APPEND TUMBRIX_BACKGROUND_BITMAPS "${bmp}")
    elseif(name STREQUAL "SHEEP")
        tumbrix_resource(ICON SHEEP "${bmp}")
        list(APPEND TUMBRIX_PICTURE_BITMAPS "${bmp}")
        foreach(px 16 32 48 64 256)
            list(APPEND TUMBRIX_ICON_FILES "${TUMBRIX_ICON_OUT}/tumbrix-${px}.png")
            # installed by the top level as the hicolor icon of that size
            set_property(GLOBAL APPEND PROPERTY TUMBRIX_ICON_PNGS
                         "${px}|${TUMBRIX_ICON_OUT}/tumbrix-${px}.png")
        endforeach()
    else()
        message(FATAL_ERROR "res/pictures/${stem}.svg names no picture of the game")
    endif()
endforeach()

if(TUMBRIX_PICTURE_SOURCES)
    add_custom_command(
        OUTPUT ${TUMBRIX_PICTURE_BITMAPS} ${TUMBRIX_BACKGROUND_BITMAPS} ${TUMBRIX_ICON_FILES}
        COMMAND svgbmp render "${TUMBRIX_PICTURE_OUT}" --icons "${TUMBRIX_ICON_OUT}"
                ${TUMBRIX_PICTURE_SOURCES}
        DEPENDS svgbmp ${TUMBRIX_PICTURE_SOURCES} ${TUMBRIX_PICTURE_PARTS}
        COMMENT "Rendering pictures"
        VERBATIM)
    set(sheets "")
    if(TUMBRIX_PICTURE_BITMAPS)
        add_custom_command(
            OUTPUT "${CMAKE_BINARY_DIR}/contact_sheet.png"
            COMMAND svgbmp sheet "${CMAKE_BINARY_DIR}/contact_sheet.png" 2 ${TUMBRIX_PICTURE_BITMAPS}
            DEPENDS svgbmp ${TUMBRIX_PICTURE_BITMAPS}
            COMMENT "Making the contact sheet"
            VERBATIM)
        list(APPEND sheets "${CMAKE_BINARY_DIR}/contact_sheet.png")
    endif()
    if(TUMBRIX_BACKGROUND_BITMAPS)
        add_custom_command(
            OUTPUT "${CMAKE_BINARY_DIR}/contact_backgrounds.png"
            COMMAND svgbmp sheet "${CMAKE_BINARY_DIR}/contact_backgrounds.png" 1
                    ${TUMBRIX_BACKGROUND_BITMAPS}
            DEPENDS svgbmp ${TUMBRIX_BACKGROUND_BITMAPS}
            COMMENT "Making the background sheet"
            VERBATIM)
        list(APPEND sheets "${CMAKE_BINARY_DIR}/contact_backgrounds.png")
    endif()
    add_custom_target(pictures ALL DEPENDS ${TUMBRIX_PICTURE_BITMAPS} ${TUMBRIX_BACKGROUND_BITMAPS}
                                           ${TUMBRIX_ICON_FILES} ${sheets})
    # The embedding target is made after the content modules.
    cmake_language(DEFER CALL add_dependencies tumbrix_resources pictures)
endif()
