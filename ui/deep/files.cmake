# Files of ui/deep, relative to ui/.
set(DUSTWANE_DEEP_QML
  deep/DeepEntryCard.qml
  deep/DeepInspectionScreen.qml
  deep/DeepDisclosure.qml
  deep/DeepReportCard.qml
  deep/DeepFolderEntry.qml
  deep/DeepLeadRow.qml
  deep/SizeBar.qml
)
set(DUSTWANE_DEEP_CPP
  deep/DeepReportTexts.h deep/DeepReportTexts.cpp
  deep/RowsModel.h
  deep/DeepReportRows.h deep/DeepReportRows.cpp
  deep/DeepScreenState.h deep/DeepScreenState.cpp
  deep/ProgressAnnouncement.h deep/ProgressAnnouncement.cpp
  deep/DeepReport.h deep/DeepReport.cpp
)
