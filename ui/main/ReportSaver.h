#pragma once
// "Save Report…" of both screens: the document the command line would print
// for what the window shows, written where the user picks, and the note
// that says where it went or why it could not be written.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string>

#include "DeepInspectionStore.h"
#include "FolderChooser.h"
#include "RadazarStore.h"

namespace dustwane {

class ReportSaver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the window's content")
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)

public:
    ReportSaver(const RadazarStore* store, const DeepInspectionStore* deepStore, DeepConfiguration deepConfiguration,
                std::shared_ptr<FolderChooser> chooser, std::string profile, QObject* parent = nullptr);

    const QString& note() const { return note_; }

    Q_INVOKABLE void saveStandardReport();
    Q_INVOKABLE void saveDeepReport();

signals:
    void noteChanged();

private:
    void save(const QByteArray& document, const char* command);

    const RadazarStore* store_;
    const DeepInspectionStore* deepStore_;
    DeepConfiguration deepConfiguration_;
    std::shared_ptr<FolderChooser> chooser_;
    std::string profile_;
    QString note_;
};

}  // namespace dustwane
