# `cpack -G DEB` in the build folder: a Debian package made from the install rules, with its
# dependencies found by dpkg-shlibdeps. The installer's conduit library is for the Windows
# installer and stays out.
set(CPACK_PACKAGE_NAME tessaly-designer)
set(CPACK_PACKAGE_VENDOR "Corvantis Data Collect")
set(CPACK_PACKAGE_CONTACT "Corvantis Data Collect")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Design data-collection forms for Palm OS handhelds")
set(CPACK_PACKAGE_DESCRIPTION "Tessaly Designer leads you through naming a form, building its questions and \
reviewing it, and creates the Palm OS database (.prc) that Tessaly Viewer shows on the handheld. \
tsbuild creates the database without windows; pilrc and build-prc are the resource compiler and \
database builder both use.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
