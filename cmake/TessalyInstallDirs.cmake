# Where the programs are installed. As Debian lays out a package's own files, the programs and what
# they start or open (pilrc, build-prc, the help file) share one program folder of their own under
# lib/; tsdesigner and tsbuild are reached on the path through relative links in bin/, so that our
# subset pilrc and build-prc never stand in for the outside tools of those names. A relative link
# keeps the layout whole under any prefix and in the package's staging folder.
include(GNUInstallDirs)
if(WIN32)
  set(TESSALY_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_BINDIR})
else()
  set(TESSALY_INSTALL_PROGRAMDIR lib/tessaly-designer)
endif()

# Installs the program `target` into the program folder, with a link to it on the path.
function(tessaly_install_command target)
  install(TARGETS ${target} RUNTIME DESTINATION ${TESSALY_INSTALL_PROGRAMDIR})
  if(NOT WIN32)
    file(RELATIVE_PATH to_program /${CMAKE_INSTALL_BINDIR} /${TESSALY_INSTALL_PROGRAMDIR}/${target})
    set(link ${CMAKE_CURRENT_BINARY_DIR}/path_links/${target})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/path_links)
    file(CREATE_LINK ${to_program} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()
