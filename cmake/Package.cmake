# The Debian package for machines without a distribution's package:
# `cpack --config build/CPackConfig.cmake` writes skarnvolder_<version>_amd64.deb with what
# cmake --install installs under /usr, and the maintainer scripts of dist/debian/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skarnvolder)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Installed as the one component every rule is in, so that cpack writes its own manifest and
# leaves the one of `cmake --install` (build/install_manifest.txt), which uninstalling reads.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SKV_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SKV_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# fontconfig and SQLite are loaded while the program runs, where dpkg-shlibdeps does not
# see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfontconfig1, libsqlite3-0")
if(SKV_SYSTEM_FONTS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-liberation2, fonts-dejavu-core")
endif()

# The description is the one of debian/control: its first line the summary, the indented
# lines after it the text, with " ." for an empty line.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/control control_lines)
set(in_description FALSE)
set(description "")
foreach(line IN LISTS control_lines)
    if(line MATCHES "^Description: (.*)")
        set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${CMAKE_MATCH_1})
        set(in_description TRUE)
    elseif(in_description AND line MATCHES "^ (.*)")
        if(CMAKE_MATCH_1 STREQUAL ".")
            string(APPEND description "\n")
        else()
            string(APPEND description "${CMAKE_MATCH_1}\n")
        endif()
    else()
        set(in_description FALSE)
    endif()
endforeach()
string(STRIP "${description}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)

# The shared best-list folder and the program's group are set when the package is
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
