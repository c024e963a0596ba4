# The companion sheets: the Butler's Notebook and the About panel, and the
# button they share with the deep screen.
set(DUSTWANE_COMPANIONS_QML
  panels/QuimblesButton.qml
  panels/SheetPopup.qml
  panels/ButlersNotebookView.qml
  panels/DustwaneAboutView.qml
)
set(DUSTWANE_COMPANIONS_CPP
  panels/NotebookRemarks.h panels/NotebookRemarks.cpp
  panels/AboutInfo.h panels/AboutInfo.cpp
)

# The product's web page, opened by "Visit the Website": installed under
# share/dustwane/website/ and copied to the same place in the build tree so
# that a build run from build/app finds it beside itself.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/panels/website/index.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dustwane/website)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/panels/website/index.html
               ${CMAKE_BINARY_DIR}/share/dustwane/website/index.html COPYONLY)
set_source_files_properties(panels/AboutInfo.cpp PROPERTIES
  COMPILE_DEFINITIONS "DUSTWANE_INSTALLED_DATADIR=\"${CMAKE_INSTALL_FULL_DATADIR}\"")
