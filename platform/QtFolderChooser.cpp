#include "QtFolderChooser.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace dustwane {

std::optional<std::string> QtFolderChooser::chooseFolder(const std::string& acceptLabel) {
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(acceptLabel));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    // Back to the file system's own bytes; names need not be UTF-8.
    const QByteArray path = QFile::encodeName(chosen.first());
    return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

}  // namespace dustwane
