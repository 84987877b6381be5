# Install layout: the program in bin/, its browser engine module in
# lib/brisola_mobile (where platform::loadEngineModule looks, beside ../lib
# from the program), the application folder in share/brisola_mobile (where
# platform::Folders looks, beside ../share from the program) and the desktop
# entry in share/applications.
include(GNUInstallDirs)
install(TARGETS brisola_mobile RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET brisola_webkit)
  install(TARGETS brisola_webkit LIBRARY DESTINATION lib/brisola_mobile)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/app/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brisola_mobile
  PATTERN .gitkeep EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/brisola_mobile.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
