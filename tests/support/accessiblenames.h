// What a screen reader is told about a window's controls.
#pragma once

#include "platform/timage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <string>

inline QString accessibleName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// Every control that a reader visits — buttons, labels, edits, group boxes and pictures the
// window shows — is in the table with the name it is read by, and no such control is missing
// from the table. Containers without meaning of their own (panels, the window) are not visited.
inline void expectAccessibleNames(
    QWidget *window, const std::map<std::string, const char *> &expected)
{
    QStringList unlisted;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(widget)
            || qobject_cast<QLabel *>(widget) || qobject_cast<QLineEdit *>(widget)
            || qobject_cast<QGroupBox *>(widget) || qobject_cast<TImage *>(widget);
        if (!control || widget->window() != window || !widget->isVisibleTo(window))
            continue;
        const auto found = expected.find(widget->objectName().toStdString());
        if (found == expected.end()) {
            unlisted << widget->objectName();
            continue;
        }
        const std::string name = accessibleName(widget).toStdString();
        EXPECT_FALSE(name.empty()) << found->first;
        EXPECT_EQ(name, found->second) << found->first;
    }
    EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(u' ').toStdString();
    for (const auto &[name, text] : expected)
        EXPECT_NE(window->findChild<QWidget *>(QString::fromStdString(name)), nullptr) << name;
}
