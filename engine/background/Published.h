#pragma once
// How both stores publish a value: the field takes it, then the store
// announces that field's own change, so a listener reads the new value.
#include <QObject>
#include <utility>

namespace dustwane::background {

template <typename Store, typename T>
void publish(Store& store, T& field, T value, void (Store::*changed)()) {
    field = std::move(value);
    emit(store.*changed)();
}

}  // namespace dustwane::background
