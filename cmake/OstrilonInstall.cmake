# What `cmake --install` lays out and how CPack packs it: the game (component "game": the binary, the
# source and generated assets under share/ostrilon, the desktop entry, icons, AppStream metainfo and man
# page) and the server (component "server": the binary, its man page, the systemd unit and settings).
set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)
set(gen ${OSTRILON_GENERATED_ASSETS_DIR})

# Man pages (gzipped, as Debian wants them): the game's written by hand, the server's from its --help.
configure_file(${pkg}/ostrilon.6 ${pkg_out}/ostrilon.6 @ONLY)
configure_file(${pkg}/com.corvane.Ostrilon.metainfo.xml ${pkg_out}/com.corvane.Ostrilon.metainfo.xml @ONLY)
add_custom_command(OUTPUT ${pkg_out}/ostrilon-server.8
                   COMMAND ${CMAKE_COMMAND} -DSERVER=$<TARGET_FILE:ostrilon-server> -DVERSION=${PROJECT_VERSION}
                           -DOUTPUT=${pkg_out}/ostrilon-server.8 -P ${CMAKE_SOURCE_DIR}/cmake/ostrilon_server_man.cmake
                   DEPENDS ostrilon-server ${CMAKE_SOURCE_DIR}/cmake/ostrilon_server_man.cmake
                   COMMENT "Writing the man page ostrilon-server.8" VERBATIM)
set(docs_out)
foreach(page ostrilon.6 ostrilon-server.8)
  add_custom_command(OUTPUT ${pkg_out}/${page}.gz
                     COMMAND gzip -9nc ${pkg_out}/${page} > ${pkg_out}/${page}.gz
                     DEPENDS ${pkg_out}/${page} COMMENT "Compressing ${page}")
  list(APPEND docs_out ${pkg_out}/${page}.gz)
endforeach()
# Debian's changelog for a package made outside Debian's tools: one entry for this version.
set(OSTRILON_DEB_RELEASE ${OSTRILON_BUILD_NUMBER})
file(WRITE ${pkg_out}/changelog.Debian
     "ostrilon (${PROJECT_VERSION}-${OSTRILON_DEB_RELEASE}) unstable; urgency=medium\n\n  * Release ${PROJECT_VERSION}.\n\n"
     " -- Corvane <games@corvane.com>  Thu, 24 Dec 2026 12:00:00 +0000\n")
add_custom_command(OUTPUT ${pkg_out}/changelog.Debian.gz
                   COMMAND gzip -9nc ${pkg_out}/changelog.Debian > ${pkg_out}/changelog.Debian.gz
                   DEPENDS ${pkg_out}/changelog.Debian COMMENT "Compressing the changelog")
list(APPEND docs_out ${pkg_out}/changelog.Debian.gz)
add_custom_target(ostrilon_install_files ALL DEPENDS ${docs_out})

# The game.
# Debian keeps games in <prefix>/games; the game finds its assets at <exe folder>/../share/ostrilon.
install(TARGETS ostrilon RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrilon/assets COMPONENT game)
install(DIRECTORY ${gen}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrilon/assets-generated COMPONENT game)
install(FILES ${pkg}/com.corvane.Ostrilon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${pkg_out}/com.corvane.Ostrilon.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
foreach(size IN LISTS OSTRILON_ICON_SIZES)
  install(FILES ${gen}/Icons/ostrilon-${size}.png RENAME ostrilon.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${gen}/Icons/ostrilon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT game)
install(FILES ${pkg_out}/ostrilon.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${pkg}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ostrilon COMPONENT game)
install(FILES ${pkg_out}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ostrilon COMPONENT game)

# The server.
install(TARGETS ostrilon-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(FILES ${pkg_out}/ostrilon-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
install(FILES ${pkg}/ostrilon-server.service DESTINATION lib/systemd/system COMPONENT server)
# The settings template: the package's postinst copies it to /etc/ostrilon/server.env when that is missing
# (an operator's file is never replaced) and lets only root and the ostrilon group read it.
install(FILES ${pkg}/server.env DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrilon-server COMPONENT server)
install(FILES ${pkg}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ostrilon-server COMPONENT server)
install(FILES ${pkg_out}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ostrilon-server
        COMPONENT server)

# Debian packages: ostrilon and ostrilon-server (cpack -G DEB in a release build folder).
set(CPACK_PACKAGE_NAME ostrilon)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_CONTACT "Corvane <games@corvane.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://corvane.com/ostrilon)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME ostrilon)
# The fonts are the system's (assets/Fonts/fonts.json names their folders); GL comes through libglvnd.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core")
# The first line of each description is the package's summary.
set(CPACK_DEBIAN_GAME_DESCRIPTION "brain-teaser puzzle game
Ostrilon asks short questions whose answers are rarely the obvious one.
Players make their own levels, share them with a link and play the
levels of others.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME ostrilon-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_DESCRIPTION "community server of the Ostrilon puzzle game
Serves shared levels, their pictures and share pages, cloud saves,
messages and the remote configuration of the Ostrilon game over HTTP,
as a systemd service running as its own user.")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${OSTRILON_DEB_RELEASE})
# The scripts make the server's user, its folder and its settings file.
foreach(script postinst prerm postrm)
  file(COPY ${pkg}/server-${script} DESTINATION ${pkg_out}/server-scripts)
  file(RENAME ${pkg_out}/server-scripts/server-${script} ${pkg_out}/server-scripts/${script})
endforeach()
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${pkg_out}/server-scripts/postinst ${pkg_out}/server-scripts/prerm ${pkg_out}/server-scripts/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
