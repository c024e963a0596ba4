# Files of ui/deep, relative to ui/.
set(DUSTWANE_DEEP_QML
)
set(DUSTWANE_DEEP_CPP
)
