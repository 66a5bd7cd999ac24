// How a screen reader is told that a message has appeared: as a notification, which readers
// speak as it shows, by its name and then the text inside it.
#pragma once

#include <QAccessibleWidget>

class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {
    }
    // The name only: a reader reads the text inside after it, and a description would be read
    // there too.
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? widget()->accessibleName() : QString();
    }
};
