// Listens as a screen reader would for one control changing its name, or for another kind of
// announcement about it (on Qt 6.8 and later, an announcement's words). Qt tells nobody unless a
// reader is active, so the listener marks one as active for as long as it lives.
#pragma once

#include <QAccessible>
#include <QStringList>
// Private Qt: only the platform's accessibility marks a reader active; the public
// QAccessible::setActive tells observers and leaves Qt silent.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

class HeardNames {
public:
    explicit HeardNames(QObject *control, QAccessible::Event kind = QAccessible::NameChanged)
    {
        names().clear();
        descriptions().clear();
        watched() = control;
        listenedFor() = kind;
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
    // The descriptions read with them.
    const QStringList &heardDescriptions() const { return descriptions(); }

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
    static QAccessible::Event &listenedFor()
    {
        static QAccessible::Event kind = QAccessible::NameChanged;
        return kind;
    }
    static QStringList &names()
    {
        static QStringList list;
        return list;
    }
    static QStringList &descriptions()
    {
        static QStringList list;
        return list;
    }
    static void hear(QAccessibleEvent *event)
    {
        if (event->type() != listenedFor() || event->object() != watched())
            return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            names().append(static_cast<QAccessibleAnnouncementEvent *>(event)->message());
            descriptions().append(QString());
            return;
        }
#endif
        QAccessibleInterface *face = event->accessibleInterface();
        names().append(face ? face->text(QAccessible::Name) : QString());
        descriptions().append(face ? face->text(QAccessible::Description) : QString());
    }
};
