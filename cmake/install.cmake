# What `cmake --install` puts where, in the folders of GNUInstallDirs; cmake/package.cmake
# makes a Debian package of the same.
#
#   bin/vyrtool, bin/compact        the programs
#   bin/setup                       a link to libexec/vyr/setup/setup, which reads its
#                                   install list from its own folder: the sample set lies
#                                   beside it there
#   libexec/vyr/vyrtool-ics.so      the iCalendar writer, which vyrtool finds from its
#                                   own location
#   share/vyr/                      the JSON schemas of check and export
#   share/man/man1/                 vyrtool(1), compact(1), setup(1)
#   share/bash-completion/completions/vyrtool, share/zsh/.../_vyrtool
#   share/applications/, share/icons/hicolor/, share/mime/packages/, share/metainfo/
#   share/doc/vyr/                  the copyright and the changelog
#
# Without the programs with windows (VYR_GUI off) only vyrtool, its module, its schemas,
# its manual page and its completions are installed.
include(GNUInstallDirs)

set(VYR_MODULE_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vyr)
# vyrtool looks for its module beside itself (the build tree), then along this path from
# its own folder: a path between the install's folders, so that the install can be moved
# (DESTDIR, --prefix) and the module is still found.
file(RELATIVE_PATH vyr_module_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vyr)
target_compile_definitions(export PRIVATE VYR_MODULE_DIR_FROM_PROGRAM="${vyr_module_from_program}")

# The manual pages (built from their scdoc sources), the tests of what dist/ holds.
add_subdirectory(${PROJECT_SOURCE_DIR}/dist ${PROJECT_BINARY_DIR}/dist)

install(TARGETS vyrtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vyrtool_ics LIBRARY DESTINATION ${VYR_MODULE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/check.schema.json ${PROJECT_SOURCE_DIR}/docs/export.schema.json
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vyr)
install(FILES ${VYR_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/dist/completion/vyrtool.bash DESTINATION
        ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vyrtool)
# zsh reads a distribution's completions from share/zsh/vendor-completions and a local
# install's from share/zsh/site-functions (Debian's zsh reads /usr/share/zsh/vendor-completions
# and /usr/local/share/zsh/site-functions, and neither of the other two): chosen when the
# install runs, as the prefix is then known (/usr for the package, whatever --prefix says).
install(CODE "
  if(CMAKE_INSTALL_PREFIX MATCHES \"/usr/?$\")
    set(vyr_zsh_folder vendor-completions)
  else()
    set(vyr_zsh_folder site-functions)
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zsh/\${vyr_zsh_folder}\"
       TYPE FILE FILES \"${PROJECT_SOURCE_DIR}/dist/completion/_vyrtool\")")
install(FILES ${PROJECT_SOURCE_DIR}/dist/package/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(VYR_GUI)
  install(TARGETS compact RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS setup RUNTIME DESTINATION ${VYR_MODULE_DIR}/setup)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/install/ DESTINATION ${VYR_MODULE_DIR}/setup)
  # bin/setup is a link: the running program's path has its links resolved, so the
  # program finds the set in its own folder.
  file(RELATIVE_PATH vyr_setup_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vyr/setup/setup)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"${vyr_setup_from_bin}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/setup\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/setup\")
    message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/setup -> ${vyr_setup_from_bin}\")")

  install(FILES ${PROJECT_SOURCE_DIR}/dist/desktop/org.example.vyr.compact.desktop
          ${PROJECT_SOURCE_DIR}/dist/desktop/org.example.vyr.setup.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/dist/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/mime/vyr.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/metainfo/org.example.vyr.compact.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
