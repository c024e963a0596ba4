#pragma once
// The texts of the screens that name the platform's things (the computer,
// the file manager, the Trash), built from the places' words. The window's
// ContentView owns one; the screens bind to it.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Places.h"

namespace dustwane {

class PlatformWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    Q_PROPERTY(QString inspectComputer READ inspectComputer CONSTANT)
    Q_PROPERTY(QString showInFileManager READ showInFileManager CONSTANT)
    Q_PROPERTY(QString showFolderInFileManager READ showFolderInFileManager CONSTANT)
    Q_PROPERTY(QString fileManagerButton READ fileManagerButton CONSTANT)
    Q_PROPERTY(QString aboutInvitation READ aboutInvitation CONSTANT)
    Q_PROPERTY(QString aboutDeepInspection READ aboutDeepInspection CONSTANT)
    Q_PROPERTY(QString deepIntroduction READ deepIntroduction CONSTANT)
    Q_PROPERTY(QString largestFoldersNote READ largestFoldersNote CONSTANT)
    Q_PROPERTY(QString duplicatesNote READ duplicatesNote CONSTANT)
    Q_PROPERTY(QString reportIntroduction READ reportIntroduction CONSTANT)

public:
    explicit PlatformWords(PlaceWords words, QObject* parent = nullptr);

    const PlaceWords& words() const { return words_; }

    QString inspectComputer() const;
    QString showInFileManager() const;
    QString showFolderInFileManager() const;
    QString fileManagerButton() const;
    QString aboutInvitation() const;
    QString aboutDeepInspection() const;
    QString deepIntroduction() const;
    QString largestFoldersNote() const;
    QString duplicatesNote() const;
    QString reportIntroduction() const;

private:
    const PlaceWords words_;
};

}  // namespace dustwane
