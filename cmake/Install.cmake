# Installing and packaging. `cmake --install` puts under the prefix:
#   bin/r8config                              the program
#   share/r8config/modules/                   its shipped read-only data (defaults, languages,
#                                             press-gun presets, sounds, skin pictures)
#   share/applications/r8config.desktop       the menu entry
#   share/icons/hicolor/<N>x<N>/apps/         the painted icon
#   share/metainfo/r8config.metainfo.xml      the software-centre description
#   lib/udev/rules.d/70-r8config.rules        hidraw access for the user at the seat
# The installed program finds its data at ../share/r8config/modules and keeps what the user
# changes in the user's own data folder. `cpack -G DEB` wraps the same tree in a Debian package.
include(GNUInstallDirs)

if(TARGET r8config)
    install(TARGETS r8config RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(R8_DATA_DEST ${CMAKE_INSTALL_DATADIR}/r8config/modules)
install(FILES modules/setting/apConfigD.bin modules/setting/pD.bin
    DESTINATION ${R8_DATA_DEST}/setting)
install(DIRECTORY modules/i18n modules/gun modules/media DESTINATION ${R8_DATA_DEST}
    PATTERN ".*" EXCLUDE)
install(DIRECTORY DESTINATION ${R8_DATA_DEST}/macro)
if(TARGET r8skins_images)
    # The pictures are painted into the staged folder at build time.
    install(DIRECTORY ${R8_STAGE_DIR}/modules/img DESTINATION ${R8_DATA_DEST})
endif()

install(FILES packaging/r8config.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/r8config.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(TARGET r8icon_images)
    install(DIRECTORY ${R8_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
# Under the prefix, not the configuration folder: /usr/lib/udev/rules.d for the package.
install(FILES packaging/70-r8config.rules DESTINATION lib/udev/rules.d)

set(CPACK_PACKAGE_NAME r8config)
set(CPACK_PACKAGE_VENDOR "r8config")
set(CPACK_PACKAGE_CONTACT "r8config maintainers <r8config@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration utility for the R8 gaming mouse")
set(CPACK_PACKAGE_DESCRIPTION "Sets up the buttons, DPI stages, report rate, lighting, macros, \
press-gun presets and ten profiles of the R8 USB gaming mouse. The user at the seat may use the \
mouse without root.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY r8config)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/r8config")
# Library dependencies come from the program's shared libraries; what it loads at run time
# without linking (the scene's QML modules, the sound back end's decoders) cannot be found that
# way and is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtqml-workerscript, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-wqy-microhei")
# Applies the rule to a mouse already plugged in. Removal needs no script: udev rereads its rules
# folders by itself, and nothing is left behind.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/../packaging/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
