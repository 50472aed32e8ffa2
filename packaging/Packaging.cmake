# Installing the app and packing it as a Debian package (scripts/package:
# `cpack -G DEB` in the build directory). Everything lands under /usr:
#   bin/tavelin, bin/tavelin-cli
#   lib/tavelin/      the libraries the app loads on demand (shell/PrivateLibrary)
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1,
#   share/doc/tavelin
# The fonts and icons the screens use are compiled into the executable.
set(TAVELIN_APP_ID com.tavelininstitute.Tavelin)
# Where docs/screenshots are published, for the AppStream metadata.
set(TAVELIN_SCREENSHOTS_URL "${TAVELIN_SITE_URL}/app/screenshots" CACHE STRING
    "The address the pictures of docs/screenshots are published under")

# Installing (and so packing) builds only what it installs, not every test
# (scripts/package builds those targets first).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(dir ${CMAKE_CURRENT_LIST_DIR})
set(out ${CMAKE_BINARY_DIR}/packaging)
set(rw OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS tavelin tavelin-cli RUNTIME DESTINATION bin)
install(TARGETS tavelin-webengine tavelin-media LIBRARY DESTINATION ${TAVELIN_PRIVATE_LIBDIR}
        PERMISSIONS ${rw})

# The desktop entry and the AppStream metadata.
install(FILES ${dir}/${TAVELIN_APP_ID}.desktop DESTINATION share/applications PERMISSIONS ${rw})
configure_file(${dir}/${TAVELIN_APP_ID}.metainfo.xml.in ${out}/${TAVELIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${out}/${TAVELIN_APP_ID}.metainfo.xml DESTINATION share/metainfo PERMISSIONS ${rw})

# The icon: the app's logo, drawn at each hicolor size and kept as SVG.
set(TAVELIN_LOGO ${PROJECT_SOURCE_DIR}/src/app/art/logo.svg)
install(FILES ${TAVELIN_LOGO} DESTINATION share/icons/hicolor/scalable/apps RENAME ${TAVELIN_APP_ID}.svg
        PERMISSIONS ${rw})
find_program(TAVELIN_RSVG_CONVERT rsvg-convert)
if(TAVELIN_RSVG_CONVERT)
  set(pngs)
  foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
    set(png ${out}/icons/${size}x${size}/${TAVELIN_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${size}x${size}
      COMMAND ${TAVELIN_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TAVELIN_LOGO}
      DEPENDS ${TAVELIN_LOGO} VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps PERMISSIONS ${rw})
  endforeach()
else()
  message(WARNING "rsvg-convert is missing (scripts/install-deps installs it): the package gets only the "
                  "scalable icon")
endif()

# Manual pages and the package's documents, compressed as Debian wants them.
set(docs)
foreach(page IN ITEMS tavelin.1 tavelin-cli.1)
  configure_file(${dir}/${page} ${out}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${out}/man/${page}.gz
    COMMAND gzip -9nf -k ${out}/man/${page}
    DEPENDS ${out}/man/${page} VERBATIM)
  list(APPEND docs ${out}/man/${page}.gz)
  install(FILES ${out}/man/${page}.gz DESTINATION share/man/man1 PERMISSIONS ${rw})
endforeach()
configure_file(${dir}/changelog.in ${out}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${out}/doc/changelog.gz
  COMMAND gzip -9nf -k ${out}/doc/changelog
  DEPENDS ${out}/doc/changelog VERBATIM)
list(APPEND docs ${out}/doc/changelog.gz)
install(FILES ${out}/doc/changelog.gz DESTINATION share/doc/tavelin PERMISSIONS ${rw})

# The licences of what the executable bundles, read from the packages they
# came with; each line of a licence indented, blank lines as " .".
function(tavelin_license_text out file)
  file(READ ${file} text)
  string(REGEX REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n" ";" lines "${text}")
  set(result)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL "")
      list(APPEND result " .")
    else()
      list(APPEND result " ${line}")
    endif()
  endforeach()
  string(REPLACE ";" "\n" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
set(assets ${PROJECT_SOURCE_DIR}/tools/assets/node_modules)
tavelin_license_text(OFL_TEXT ${assets}/@expo-google-fonts/cairo/LICENSE_FONT)
tavelin_license_text(ISC_TEXT ${assets}/lucide-static/LICENSE)
configure_file(${dir}/copyright.in ${out}/doc/copyright @ONLY)
install(FILES ${out}/doc/copyright DESTINATION share/doc/tavelin PERMISSIONS ${rw})

add_custom_target(tavelin-package-files ALL DEPENDS ${pngs} ${docs})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "International Tavelin Institute for Sports Sciences")
set(CPACK_PACKAGE_CONTACT "International Tavelin Institute for Sports Sciences <${TAVELIN_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "courses, lessons and quizzes of the Tavelin sports science institute")
# The extended description (the summary above is its first line).
set(CPACK_PACKAGE_DESCRIPTION "The app of the International Tavelin Institute for Sports Sciences: browse
and join the institute's courses in coaching, sports medicine and physical
preparation, follow their lessons and videos, take quizzes, ask the
institute assistant and verify a certificate by its number, in Egyptian
Arabic or English.
.
tavelin-cli reads the institute's site with the same code and prints what
the app would find as JSON, for the institute's web team and support staff.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAVELIN_SITE_URL})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Shared libraries: found by dpkg-shlibdeps. What Qt loads by name at run
# time is not seen by it: the QML modules, the platform and image plugins,
# the media back end and the secret store's service.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, \
qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-templates, \
qml6-module-qtquick-window, qml6-module-qtquick-shapes, qml6-module-qtwebengine, qml6-module-qtwebchannel, \
qml6-module-qtmultimedia, qt6-qpa-plugins, \
gstreamer1.0-plugins-good, gstreamer1.0-plugins-base")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager | keepassxc, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The web engine's profile library uses Qt alone, not the C library itself.
install(FILES ${dir}/lintian-overrides DESTINATION share/lintian/overrides RENAME tavelin PERMISSIONS ${rw})
include(CPack)
