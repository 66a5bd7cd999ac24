#include "platform/filechooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace platform {

namespace {
FileChooserSeam &seam()
{
    static FileChooserSeam instance;
    return instance;
}
} // namespace

void setFileChooserSeam(FileChooserSeam newSeam)
{
    seam() = std::move(newSeam);
}

std::optional<std::string> chooseFileToOpen(QWidget *parent, const OpenFileRequest &request)
{
    if (seam())
        return seam()(request);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return std::nullopt;

    // Qt's own dialog: the same everywhere, and there may be no desktop portal to ask.
    QFileDialog dialog(parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultExtension);

    // Relative names, the default alarm sound among them, must still be found where they were.
    const QString workingDirectory = QDir::currentPath();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QDir::setCurrent(workingDirectory);

    const QStringList files = dialog.selectedFiles();
    if (!accepted || files.isEmpty())
        return std::nullopt;
    return QFile::encodeName(QFileInfo(files.first()).absoluteFilePath()).toStdString();
}

} // namespace platform
