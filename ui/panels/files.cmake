# Files of ui/panels, relative to ui/.
set(DUSTWANE_PANELS_QML
)
set(DUSTWANE_PANELS_CPP
)
