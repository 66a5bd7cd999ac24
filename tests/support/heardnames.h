// Listens as a screen reader would for one control changing its name. Qt tells nobody unless
// a reader is active, so the listener marks one as active for as long as it lives.
#pragma once

#include <QAccessible>
#include <QStringList>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

class HeardNames {
public:
    explicit HeardNames(QObject *control)
    {
        names().clear();
        watched() = control;
        reader()->setActive(true);
        QAccessible::installUpdateHandler(&hear);
    }
    ~HeardNames()
    {
        QAccessible::installUpdateHandler(nullptr);
        reader()->setActive(false);
        watched() = nullptr;
    }
    // The new names, in the order they were announced.
    const QStringList &heard() const { return names(); }

private:
    static QPlatformAccessibility *reader()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static QObject *&watched()
    {
        static QObject *control = nullptr;
        return control;
    }
    static QStringList &names()
    {
        static QStringList list;
        return list;
    }
    static void hear(QAccessibleEvent *event)
    {
        if (event->type() == QAccessible::NameChanged && event->object() == watched()) {
            QAccessibleInterface *face = event->accessibleInterface();
            names().append(face ? face->text(QAccessible::Name) : QString());
        }
    }
};
