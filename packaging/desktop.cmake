# The program as the desktop knows it: its application id, which names the
# menu entry, the icon and the software-centre description, and its icon.
# Included by ui/ (the window shows the icon) and by packaging/ (installs it).

set(MEMOIRES_APP_ID fr.bancmemoires.memoires)
set(MEMOIRES_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/${MEMOIRES_APP_ID}.svg)
set(MEMOIRES_ICON_SIZES 16 32 48)

# The icon is drawn once, as the SVG beside this file. Its 16, 32 and 48 pixel
# PNGs are rendered from it at build time, then both embedded in `target`
# (as :/appicon/16.png and so on, for the window icon) and installed in the
# hicolor theme by packaging/, so the window and the menus show the same
# picture. Rendering at build time needs rsvg-convert, and nothing at run time.
function(memoires_add_app_icon target)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/appicon)
    file(MAKE_DIRECTORY ${dir})
    set(pngs)
    foreach(size IN LISTS MEMOIRES_ICON_SIZES)
        set(png ${dir}/${size}.png)
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
                    --output=${png} ${MEMOIRES_ICON_SVG}
            DEPENDS ${MEMOIRES_ICON_SVG}
            COMMENT "Rendering the ${size} pixel icon"
            VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    qt_add_resources(${target} appicon PREFIX /appicon BASE ${dir} FILES ${pngs})
    set_property(GLOBAL PROPERTY MEMOIRES_ICON_PNG_DIR ${dir})
endfunction()
