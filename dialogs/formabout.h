// The About box: the program's name and version, why it exists, a picture and a last line.
// It has no buttons; its close box closes it, and so do Return, Space and Esc, as nothing else
// could where no window manager draws that box.
#pragma once

#include "platform/fixeddialog.h"

#include <QPixmap>

class TFormAbout : public FixedDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *owner);

    // Where the picture is kept among the program's resources, also at twice the pixels.
    static constexpr const char *picturePath = ":/dialogs/about.jpg";
    static constexpr const char *picturePath2x = ":/dialogs/about@2x.jpg";

    // The picture for a screen of that many pixels per pixel of the layout.
    static QPixmap picture(qreal ratio);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
