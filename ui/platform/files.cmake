# Files of ui/platform, relative to ui/.
set(DUSTWANE_PLATFORM_QML
)
set(DUSTWANE_PLATFORM_CPP
  platform/ArrowKeyScrollSupport.h platform/ArrowKeyScrollSupport.cpp
  platform/TabOrder.h platform/TabOrder.cpp
)
