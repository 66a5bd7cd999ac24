// Words a screen reader speaks at once, wherever the keyboard is: a change that the focused
// control cannot tell, such as the time a button has just chosen. Qt 6.8 and later announce
// them as such; before, a hidden notification shows with the words as its name.
#pragma once

#include <QWidget>

class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget *parent);
    // Each call is heard, the same words again too.
    void announce(const QString &words);
};
