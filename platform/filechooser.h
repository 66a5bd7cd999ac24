// The modal open-file chooser, and the seam through which tests answer it.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {

struct OpenFileRequest {
    QString title;
    // One entry, shown as it is written and matching it, such as "*.wav".
    QString filter;
    // Appended, after a dot, to a typed name that has no extension.
    QString defaultExtension;
};

// The chosen file's full path as the file system spells it, or nothing when cancelled.
using FileChooserSeam = std::function<std::optional<std::string>(const OpenFileRequest &)>;

// While a seam is set, choices go to it instead of the screen; pass an empty one to restore.
void setFileChooserSeam(FileChooserSeam seam);

// Asks for a file to open, which need not exist. The working directory is the same afterwards,
// whatever folder the user visited.
std::optional<std::string> chooseFileToOpen(QWidget *parent, const OpenFileRequest &request);

} // namespace platform
