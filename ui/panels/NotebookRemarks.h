#pragma once
// The butler's fixed remarks and the notebook's texts about them.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <array>

namespace dustwane {

class NotebookRemarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count CONSTANT)

public:
    static constexpr int total = 54;
    using QObject::QObject;

    int count() const { return total; }
    Q_INVOKABLE QString remark(int index) const;
    // The remark in typographic quotation marks, as the notebook shows it.
    Q_INVOKABLE QString quoted(int index) const;
    // "01" … "54"
    Q_INVOKABLE QString number(int index) const;
    // "REMARK 7 OF 54"
    Q_INVOKABLE QString counter(int index) const;
    // The index after `index`, wrapping after the last remark.
    Q_INVOKABLE int next(int index) const;
};

// The remarks in English, as the translations know them.
const std::array<const char*, NotebookRemarks::total>& notebookRemarks();

}  // namespace dustwane
