// The About box: the program's name and version, why it exists, a picture and a last line.
// It has no buttons; its close box closes it.
#pragma once

#include "platform/fixeddialog.h"

class TFormAbout : public FixedDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *owner);

    // Where the picture is kept among the program's resources.
    static constexpr const char *picturePath = ":/dialogs/about.jpg";
};
