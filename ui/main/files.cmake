# Files of ui/main, relative to ui/.
set(DUSTWANE_MAIN_QML
  main/Main.qml
  main/ScrollHandle.qml
  main/ActionButton.qml
  main/SelectableText.qml
  main/IconLabel.qml
  main/Divider.qml
  main/MenuPicker.qml
  main/CardSegment.qml
  main/CategoryTab.qml
  main/Sidebar.qml
  main/HeaderBar.qml
  main/HeroCard.qml
  main/InspectionControls.qml
  main/SummaryTile.qml
  main/SummaryTiles.qml
  main/Ledger.qml
  main/ResultsHead.qml
  main/EmptyStatePanel.qml
  main/CandidateRow.qml
  main/InspectionNotesView.qml
  main/NoticesPanel.qml
  main/PageHeader.qml
  main/PageFooter.qml
  main/ApproveBar.qml
  main/FailureNotice.qml
  main/ConfirmationDialog.qml
  main/FocusRing.qml
  main/FocusFollower.qml
)
set(DUSTWANE_MAIN_CPP
  main/Palette.h main/Palette.cpp
  main/Formats.h main/Formats.cpp
  main/EngineTexts.h main/EngineTexts.cpp
  main/Translations.h main/Translations.cpp
  main/Format.h main/Format.cpp
  main/FailureTexts.h main/FailureTexts.cpp
  main/Clipboard.h main/Clipboard.cpp
  main/WindowFit.h main/WindowFit.cpp
  main/SymbolTable.h main/SymbolTable.cpp
  main/SymbolIcon.h main/SymbolIcon.cpp
  main/ScreenValues.h main/ScreenValues.cpp
  main/InspectionNotes.h main/InspectionNotes.cpp
  main/PlatformWords.h main/PlatformWords.cpp
  main/CandidateListModel.h main/CandidateListModel.cpp
  main/LedgerView.h main/LedgerView.cpp
  main/StoreTypes.h
  main/ContentServices.h main/ContentView.h main/ContentView.cpp
)
