# Files of ui/main, relative to ui/.
set(DUSTWANE_MAIN_QML
  main/Main.qml
  main/ScrollHandle.qml
)
set(DUSTWANE_MAIN_CPP
  main/Palette.h main/Palette.cpp
  main/Formats.h main/Formats.cpp
  main/Format.h main/Format.cpp
  main/SymbolTable.h main/SymbolTable.cpp
  main/SymbolIcon.h main/SymbolIcon.cpp
  main/ScreenValues.h main/ScreenValues.cpp
  main/InspectionNotes.h main/InspectionNotes.cpp
  main/CandidateListModel.h main/CandidateListModel.cpp
  main/LedgerView.h main/LedgerView.cpp
  main/StoreTypes.h
  main/ContentView.h main/ContentView.cpp main/ContentServices.cpp
)
