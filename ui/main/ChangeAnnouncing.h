#pragma once
// How the view-models change a value of theirs: only when it differs, and
// then they announce it.
#include <QObject>
#include <utility>

namespace dustwane {

template <typename Owner, typename T>
void changeAndAnnounce(Owner* owner, T& field, T value, void (Owner::*changed)()) {
    if (field == value) return;
    field = std::move(value);
    emit(owner->*changed)();
}

}  // namespace dustwane
