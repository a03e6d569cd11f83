# Installing the program the way a Linux desktop expects it:
#   <prefix>/lib/thinkweave/           the program folder: thinkweave, helpviewer, and links to
#                                      its data (the program finds everything beside itself)
#   <prefix>/share/thinkweave/         the data: Copyright.html, Resources/<language>/...
#   <prefix>/bin/thinkweave            a link to the program
#   <prefix>/share/applications/, share/icons/hicolor/, share/metainfo/: the desktop entry,
#                                      the icon and the software centre's description
# Every link is relative, so that the tree works under any prefix and DESTDIR.
include(GNUInstallDirs)

set(TW_APP_ID "example.orvanworks.Thinkweave")
set(TW_PROGRAM_DIR "lib/thinkweave")
set(TW_DATA_DIR "${CMAKE_INSTALL_DATADIR}/thinkweave")
set(TW_ICON_SIZES 16 22 24 32 48 64 128 256)
# The program's version, as it reports it.
file(STRINGS "${PROJECT_SOURCE_DIR}/app/startup/ProductIdentity.cpp" _twVersionLine
     REGEX "^    return QStringLiteral\\(\"[0-9]+\\.[0-9]+\\.[0-9]+\"\\);")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" TW_PROGRAM_VERSION "${_twVersionLine}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/app/startup/ProductIdentity.cpp")
if(NOT TW_PROGRAM_VERSION)
    message(FATAL_ERROR "cannot read the program's version from app/startup/ProductIdentity.cpp")
endif()

install(TARGETS thinkweave helpviewer RUNTIME DESTINATION "${TW_PROGRAM_DIR}")
install(FILES "${PROJECT_SOURCE_DIR}/resources/app/Copyright.html" DESTINATION "${TW_DATA_DIR}")
# The help pages, tips, demonstrations and the clip-art collection (Resources/Clipart), laid out
# as in the build's program folder.
install(DIRECTORY "${PROJECT_BINARY_DIR}/app/Resources" DESTINATION "${TW_DATA_DIR}")
# The program's own templates, examples, phrase banks and translations, once there are any.
foreach(folder templates examples phrasebanks translations)
    if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/resources/${folder}")
        install(DIRECTORY "${PROJECT_SOURCE_DIR}/resources/${folder}/" DESTINATION "${TW_DATA_DIR}/Resources")
    endif()
endforeach()

set(_twLinks "${PROJECT_BINARY_DIR}/install-links")
file(MAKE_DIRECTORY "${_twLinks}/program" "${_twLinks}/bin")
file(CREATE_LINK "../../${TW_DATA_DIR}/Resources" "${_twLinks}/program/Resources" SYMBOLIC)
file(CREATE_LINK "../../${TW_DATA_DIR}/Copyright.html" "${_twLinks}/program/Copyright.html" SYMBOLIC)
file(CREATE_LINK "../${TW_PROGRAM_DIR}/thinkweave" "${_twLinks}/bin/thinkweave" SYMBOLIC)
install(FILES "${_twLinks}/program/Resources" "${_twLinks}/program/Copyright.html" DESTINATION "${TW_PROGRAM_DIR}")
install(FILES "${_twLinks}/bin/thinkweave" DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The desktop entry, the software centre's description and the icon: the SVG for every size
# and PNG renderings of it for the desktops that want pixels.
install(FILES "${PROJECT_SOURCE_DIR}/resources/desktop/${TW_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${PROJECT_SOURCE_DIR}/resources/desktop/${TW_APP_ID}.metainfo.xml"
               "${PROJECT_BINARY_DIR}/desktop/${TW_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/desktop/${TW_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PROJECT_SOURCE_DIR}/resources/app/Product.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${TW_APP_ID}.svg")

set(_twIcons "${PROJECT_BINARY_DIR}/desktop/icons")
set(_twIconFiles)
foreach(size IN LISTS TW_ICON_SIZES)
    list(APPEND _twIconFiles "${_twIcons}/${size}x${size}/apps/${TW_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${_twIconFiles}
    COMMAND iconrender "${PROJECT_SOURCE_DIR}/resources/app/Product.svg" "${_twIcons}" "${TW_APP_ID}" ${TW_ICON_SIZES}
    DEPENDS iconrender "${PROJECT_SOURCE_DIR}/resources/app/Product.svg"
    COMMENT "Drawing the program's icon")
add_custom_target(desktop-icons ALL DEPENDS ${_twIconFiles})
foreach(size IN LISTS TW_ICON_SIZES)
    install(FILES "${_twIcons}/${size}x${size}/apps/${TW_APP_ID}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# The Debian package (script/package). Its dependencies are the packages of the shared
# libraries the program links, found by dpkg-shlibdeps, and what it loads at run time: the icon
# theme its commands draw with and Qt's SVG plugins for the icons.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "thinkweave")
set(CPACK_PACKAGE_VENDOR "Orvan Works")
set(CPACK_PACKAGE_CONTACT "Orvan Works <support@orvanworks.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plan and write with ideas on a map and as text")
set(CPACK_PACKAGE_DESCRIPTION "Think Weave collects ideas on a map of shaped, coloured ideas joined by links,\non layers, laid out by hand or automatically, and shows the same ideas as\nlinear text to write in.")
set(CPACK_PACKAGE_VERSION "${TW_PROGRAM_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "editors")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.thinkweave.example")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "breeze-icon-theme, libqt5svg5, hunspell-en-us")
# What the optional features use: the other dictionaries the program's dictionaries folder
# links to, a speech engine to read aloud with, the camera's multimedia plug-ins, and
# LibreOffice, which makes the older Word format from the .docx. Each feature says so when
# its part is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "hunspell-en-gb, hunspell-de-de, hunspell-fr, qtspeech5-speechd-plugin, speech-dispatcher, libqt5multimedia5-plugins, libreoffice-writer")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
include(CPack)
