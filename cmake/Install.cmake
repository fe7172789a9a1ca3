# Installing and packaging. `cmake --install` puts under the prefix:
#   bin/r8config                              the program
#   lib/<multiarch>/r8config/r8sound.so       sound (Qt Multimedia), loaded with the first sound
#                                             (installed by host/)
#   share/r8config/modules/                   its shipped read-only data (defaults, languages,
#                                             press-gun presets, sounds, skin pictures)
#   share/applications/r8config.desktop       the menu entry
#   share/icons/hicolor/<N>x<N>/apps/         the painted icon
#   share/metainfo/org.r8config.r8config.metainfo.xml   the software-centre description
#   share/doc/r8config/                       README.md, copyright, changelog.gz
#   lib/udev/rules.d/70-r8config.rules        hidraw access for the user at the seat
#   lib/systemd/user/r8config-agent.service   the profile-per-application agent, off until enabled
# (cli/ installs r8ctl, the man pages and the shell completions.)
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
# Screenshots are the end-to-end tour's pictures (tests/e2e/app/tour_test.cpp); AppStream takes
# them only from a web address, so they are listed once R8_SCREENSHOT_URL names where
# packaging/screenshots/ is published.
set(R8_SCREENSHOT_URL "" CACHE STRING "Web address of the folder packaging/screenshots/ is published in")
set(R8_SCREENSHOTS "")
if(R8_SCREENSHOT_URL)
    string(APPEND R8_SCREENSHOTS "  <screenshots>\n")
    foreach(shot "key-page.png|The key page: a function for each of the 16 key positions"
                 "sensor-page.png|The sensor page: DPI stages and report rate"
                 "lighting-page.png|The lighting page: effects and colours")
        string(REPLACE "|" ";" shot "${shot}")
        list(GET shot 0 file)
        list(GET shot 1 caption)
        set(kind "")
        if(file STREQUAL "key-page.png")
            set(kind " type=\"default\"")
        endif()
        string(APPEND R8_SCREENSHOTS "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
            "      <image>${R8_SCREENSHOT_URL}/${file}</image>\n    </screenshot>\n")
    endforeach()
    string(APPEND R8_SCREENSHOTS "  </screenshots>\n")
endif()
set(R8_METAINFO ${CMAKE_BINARY_DIR}/org.r8config.r8config.metainfo.xml)
configure_file(packaging/org.r8config.r8config.metainfo.xml.in ${R8_METAINFO} @ONLY)
install(FILES ${R8_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The package's documents: the README the logo opens, the copyright and the changelog.
set(R8_DOC_DEST ${CMAKE_INSTALL_DATADIR}/doc/r8config)
set(R8_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${R8_CHANGELOG_GZ}
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog > ${R8_CHANGELOG_GZ}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog)
add_custom_target(r8_changelog ALL DEPENDS ${R8_CHANGELOG_GZ})
install(FILES README.md packaging/debian/copyright ${R8_CHANGELOG_GZ} DESTINATION ${R8_DOC_DEST})
if(TARGET r8icon_images)
    install(DIRECTORY ${R8_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
# Under the prefix, not the configuration folder: /usr/lib/udev/rules.d for the package.
install(FILES packaging/70-r8config.rules DESTINATION lib/udev/rules.d)
# A user unit the user enables (systemctl --user enable --now): nothing starts it by itself.
install(FILES packaging/r8config-agent.service DESTINATION lib/systemd/user)

set(CPACK_PACKAGE_NAME r8config)
set(CPACK_PACKAGE_VENDOR "The r8config team")
set(CPACK_PACKAGE_CONTACT "The r8config team <team@r8config.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration utility for the R8 gaming mouse")
# Lines of the extended description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Sets up the buttons, DPI stages, report rate, lighting, macros,
press-gun presets and ten profiles of the R8 USB gaming mouse, in a window
(r8config) or from a shell (r8ctl). The user at the seat may use the mouse
without root.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY r8config)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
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
