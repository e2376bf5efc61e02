# The Debian package: `cpack --config build/CPackConfig.cmake` writes
# skarnvolder_<version>_amd64.deb with what cmake --install installs under /usr.
set(SKV_PACKAGE_MAINTAINER "Skarnvolder developers <skarnvolder@invalid>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skarnvolder)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SKV_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# fontconfig and SQLite are loaded while the program runs, where dpkg-shlibdeps does not
# see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfontconfig1, libsqlite3-0")
if(SKV_SYSTEM_FONTS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-liberation2, fonts-dejavu-core")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reaction game: shoot the Grum, spare the tourists")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Figures pop up one at a time in a snowy mountain scene: shoot the shaggy Grum
with a click, and spare the tourists, Santa Claus and the snowmen. Every click
costs one of 15 cartridges and each hit is timed in milliseconds. A game with
all ten Grums caught enters the best list of its difficulty level, shared by
all players of the machine.

The game's texts are German.")

# The shared best-list folder and the program's group are made when the package is
# configured, as a package cannot ship files owned by a group other than root.
set(maintainer_scripts ${PROJECT_BINARY_DIR}/debian)
foreach(script postinst postrm)
    file(COPY ${PROJECT_SOURCE_DIR}/dist/debian/${script} DESTINATION ${maintainer_scripts}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${maintainer_scripts}/postinst ${maintainer_scripts}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
