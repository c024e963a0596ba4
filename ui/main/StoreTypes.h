#pragma once
// Makes the two stores known to QML as typed, uncreatable objects. The store
// classes themselves stay free of QML headers.
#include <QObject>
#include <QtQml/qqml.h>

#include "DeepInspectionStore.h"
#include "RadazarStore.h"

namespace dustwane {

struct RadazarStoreForeign {
    Q_GADGET
    QML_FOREIGN(dustwane::RadazarStore)
    QML_NAMED_ELEMENT(RadazarStore)
    QML_UNCREATABLE("The window's ContentView owns the store")
};

struct DeepInspectionStoreForeign {
    Q_GADGET
    QML_FOREIGN(dustwane::DeepInspectionStore)
    QML_NAMED_ELEMENT(DeepInspectionStore)
    QML_UNCREATABLE("The window's ContentView owns the store")
};

}  // namespace dustwane
