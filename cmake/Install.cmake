# What `cmake --install` puts where: the program, its desktop entry, icons, AppStream data,
# manual page, change log and copyright, in the GNU layout under the install prefix; under
# /usr also the empty best-list folder, so that the package that ships it removes it again.
set(CMAKE_INSTALL_DOCDIR share/doc/skarnvolder CACHE PATH
    "Documentation (DATAROOTDIR/doc/skarnvolder)")
include(GNUInstallDirs)

# The AppStream component and the desktop entry share this name, as AppStream asks.
set(SKV_APP_ID org.skarnvolder.Skarnvolder)
# The X window class the program's windows carry (SDL names it after the executable).
set(SKV_WM_CLASS skarnvolder)
# The developer's AppStream id: the component's without its last part.
string(REGEX REPLACE "\\.[^.]*$" "" SKV_DEVELOPER_ID ${SKV_APP_ID})
set(SKV_RELEASE_DATE 2026-12-30)
set(SKV_ICON_SIZES 16 24 32 48 64 128 256)
# Where the published AppStream screenshots lie (`--target screenshots` makes them).
set(SKV_SCREENSHOTS_URL ${SKV_HOMEPAGE}screenshots)

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(generated ${PROJECT_BINARY_DIR}/dist)
configure_file(${dist}/skarnvolder.desktop ${generated}/${SKV_APP_ID}.desktop @ONLY)
configure_file(${dist}/skarnvolder.metainfo.xml.in ${generated}/${SKV_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist}/skarnvolder.6.in ${generated}/skarnvolder.6 @ONLY)

# The PNG icons come from the same drawing as the window's icon, rendered by librsvg.
find_program(SKV_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${PROJECT_SOURCE_DIR}/assets/art/MAINICON.svg)
set(icon_pngs "")
foreach(size IN LISTS SKV_ICON_SIZES)
    set(png ${generated}/icons/${size}x${size}/skarnvolder.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
        COMMAND ${SKV_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
        DEPENDS ${icon_svg}
        COMMENT "Icon ${size}x${size}"
        VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(skv_icons ALL DEPENDS ${icon_pngs})

# The manual page and the change log compressed, as Debian keeps them; without names or times
# inside, so that the same sources give the same bytes.
find_program(SKV_GZIP gzip REQUIRED)
set(gzipped "")
foreach(file ${generated}/skarnvolder.6 ${dist}/changelog)
    get_filename_component(name ${file} NAME)
    set(gz ${generated}/gz/${name}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E copy ${file} ${generated}/gz/${name}
        COMMAND ${SKV_GZIP} -9nf ${generated}/gz/${name}
        DEPENDS ${file}
        COMMENT "Compressing ${name}"
        VERBATIM)
    list(APPEND gzipped ${gz})
endforeach()
add_custom_target(skv_docs ALL DEPENDS ${gzipped})

# Debian and the FHS keep games in /usr/games; under any other prefix the program goes with
# the other programs. Decided when installing, so that `cmake --install --prefix /usr` of a
# build configured for /usr/local also puts it there.
if(NOT TARGET skarnvolder)
    return()
endif()
install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(SKV_PROGRAM_DIR games)
    else()
        set(SKV_PROGRAM_DIR \"${CMAKE_INSTALL_BINDIR}\")
    endif()")
install(TARGETS skarnvolder RUNTIME DESTINATION \${SKV_PROGRAM_DIR})

install(FILES ${generated}/${SKV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${SKV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME skarnvolder.svg)
install(FILES ${generated}/gz/skarnvolder.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The copyright file holds the program's licence and those of the fonts it draws with.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/debian/copyright
    ${generated}/gz/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}/var/games/skarnvolder\")
    endif()")
