# Install layout: the program in bin/, the application folder in
# share/brisola_mobile (where platform::Folders looks, beside ../share from
# the program) and the desktop entry in share/applications.
include(GNUInstallDirs)
install(TARGETS brisola_mobile RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/app/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brisola_mobile
  PATTERN .gitkeep EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/brisola_mobile.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
