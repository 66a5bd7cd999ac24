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

// Each listener hears its own control; several may listen at once.
class HeardNames {
public:
    explicit HeardNames(QObject *control, QAccessible::Event kind = QAccessible::NameChanged)
        : m_watched(control)
        , m_kind(kind)
    {
        if (listeners().isEmpty()) {
            reader()->setActive(true);
            QAccessible::installUpdateHandler(&hear);
        }
        listeners().append(this);
    }
    ~HeardNames()
    {
        listeners().removeOne(this);
        if (listeners().isEmpty()) {
            QAccessible::installUpdateHandler(nullptr);
            reader()->setActive(false);
        }
    }
    HeardNames(const HeardNames &) = delete;
    HeardNames &operator=(const HeardNames &) = delete;

    // The new names, in the order they were announced.
    const QStringList &heard() const { return m_names; }
    // The descriptions read with them.
    const QStringList &heardDescriptions() const { return m_descriptions; }

private:
    static QPlatformAccessibility *reader()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static QList<HeardNames *> &listeners()
    {
        static QList<HeardNames *> all;
        return all;
    }
    static void hear(QAccessibleEvent *event)
    {
        for (HeardNames *listener : listeners())
            listener->take(event);
    }
    void take(QAccessibleEvent *event)
    {
        if (event->type() != m_kind || event->object() != m_watched)
            return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            m_names.append(static_cast<QAccessibleAnnouncementEvent *>(event)->message());
            m_descriptions.append(QString());
            return;
        }
#endif
        QAccessibleInterface *face = event->accessibleInterface();
        m_names.append(face ? face->text(QAccessible::Name) : QString());
        m_descriptions.append(face ? face->text(QAccessible::Description) : QString());
    }

    QObject *m_watched;
    QAccessible::Event m_kind;
    QStringList m_names;
    QStringList m_descriptions;
};
