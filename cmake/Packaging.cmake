# The Debian package: the programs, the assets, the relay's systemd unit and the client's desktop entry.
# `cpack` in the build folder writes cellbreak_<version>_<arch>.deb.
include_guard(GLOBAL)

set(CB_PACKAGING ${CMAKE_CURRENT_LIST_DIR}/packaging)

if(TARGET cellbreak)
    install(TARGETS cellbreak RUNTIME DESTINATION bin)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/cellbreak/assets)
install(FILES ${CB_PACKAGING}/cellbreak.desktop DESTINATION share/applications)
install(FILES ${CB_PACKAGING}/cellbreak-relay.service DESTINATION lib/systemd/system)
install(FILES ${CB_PACKAGING}/cellbreak-relay.default DESTINATION /etc/default RENAME cellbreak-relay)
install(FILES ${PROJECT_SOURCE_DIR}/docs/relay-operations.md ${PROJECT_SOURCE_DIR}/docs/relay-protocol.md
        DESTINATION share/doc/cellbreak)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cellbreak)
set(CPACK_PACKAGE_VENDOR "Cellbreak")
set(CPACK_PACKAGE_CONTACT "Cellbreak developers <dev@cellbreak.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}: game client, practice robbers and relay server")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# procps: /bin/kill, the unit's ExecReload (not in a minimal system).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, procps")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "redis-server")
# The settings file is the admin's: kept on upgrades.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CB_PACKAGING}/conffiles ${CB_PACKAGING}/postinst ${CB_PACKAGING}/prerm
    ${CB_PACKAGING}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
