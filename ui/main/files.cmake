# Files of ui/main, relative to ui/.
set(DUSTWANE_MAIN_QML
  main/Main.qml
)
set(DUSTWANE_MAIN_CPP
)
