#include "QtFolderChooser.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "HomeFolder.h"

namespace dustwane {

namespace {

// The start folder, or the nearest folder above it that exists; the home
// folder when none does. The dialog would otherwise open wherever the
// program was started from.
QString existingFolder(const std::string& start) {
    QString folder = QFile::decodeName(QByteArray(start.data(), qsizetype(start.size())));
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) break;
        folder = parent;
    }
    if (QFileInfo(folder).isDir() && QDir::isAbsolutePath(folder)) return folder;
    const std::string home = userHomeFolder();
    return home.empty() ? QDir::rootPath() : QFile::decodeName(QByteArray::fromStdString(home));
}

// What the user accepted, back in the file system's own bytes (names need
// not be UTF-8); nothing when cancelled.
std::optional<std::string> chosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    const QByteArray path = QFile::encodeName(chosen.first());
    return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

}  // namespace

std::optional<std::string> QtFolderChooser::chooseFolder(const std::string& acceptLabel,
                                                         const std::string& startFolder) {
    QFileDialog dialog;
    dialog.setDirectory(existingFolder(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(acceptLabel));
    return chosenPath(dialog);
}

std::optional<std::string> QtFolderChooser::chooseFileToSave(const std::string& acceptLabel,
                                                             const std::string& startFolder,
                                                             const std::string& suggestedName) {
    QFileDialog dialog;
    dialog.setDirectory(existingFolder(startFolder));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QFileDialog::tr("JSON documents (*.json)"));
    dialog.setDefaultSuffix(QStringLiteral("json"));
    dialog.selectFile(QString::fromStdString(suggestedName));
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(acceptLabel));
    return chosenPath(dialog);
}

}  // namespace dustwane
