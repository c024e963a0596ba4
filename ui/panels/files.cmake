# Files of ui/panels, relative to ui/: the mascot views and cards
# (mascot.cmake) and the companion sheets (companions.cmake).
include(panels/mascot.cmake)
include(panels/companions.cmake)
set(DUSTWANE_PANELS_QML ${DUSTWANE_MASCOT_QML} ${DUSTWANE_COMPANIONS_QML})
set(DUSTWANE_PANELS_CPP ${DUSTWANE_MASCOT_CPP} ${DUSTWANE_COMPANIONS_CPP})
