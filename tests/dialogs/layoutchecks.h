// What every dialog's layout needs: the stand-in face must neither cut a caption nor push a
// control out of its parent.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

inline void expectNothingCutOff(const QWidget &window)
{
    int checked = 0;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const std::string name = widget->objectName().toStdString();
        if (qobject_cast<const QLabel *>(widget) || qobject_cast<const QCheckBox *>(widget)
            || qobject_cast<const QRadioButton *>(widget)) {
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << name;
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 4)
                << name;
        } else {
            continue;
        }
        EXPECT_GE(widget->height(), widget->fontMetrics().height() - 2) << name;
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
