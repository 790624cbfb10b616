# Writes the desktop entries and the launcher into the folder OUT for the
# install prefix PREFIX (with the relative BINDIR, LIBEXECDIR and DATADIR):
# at install time, when the prefix is known (cpack installs to /usr whatever
# the configured prefix), and at configure time for the entries' tests.
set(OPTION225_START_PANEL "${PREFIX}/${LIBEXECDIR}/option225/start-panel")
set(OPTION225_PANEL "${PREFIX}/${BINDIR}/option225")
set(OPTION225_FIRST_RUN "${PREFIX}/${BINDIR}/option225-first-run")
set(OPTION225_IMPORT_WINDOW "${PREFIX}/${BINDIR}/option225-import-window")
set(OPTION225_SAMPLE "${PREFIX}/${DATADIR}/option225/sample")
configure_file(${CMAKE_CURRENT_LIST_DIR}/option225.desktop.in ${OUT}/option225.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/option225-import.desktop.in ${OUT}/option225-import.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/start-panel.in ${OUT}/start-panel @ONLY)
