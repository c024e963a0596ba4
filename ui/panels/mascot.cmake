# The mascot views and the standard card, relative to ui/.
set(DUSTWANE_MASCOT_QML
  panels/MrQuimblesPortrait.qml
  panels/QuimblesPanel.qml
  panels/NoteBlock.qml
)
set(DUSTWANE_MASCOT_CPP
)
