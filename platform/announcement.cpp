#include "platform/announcement.h"

#include "platform/notificationaccessible.h"

#include <QAccessible>

namespace {

QAccessibleInterface *announcementAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcement"))
        return new NotificationAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget *parent)
    : QWidget(parent)
{
    static const bool readable = (QAccessible::installFactory(announcementAccessible), true);
    Q_UNUSED(readable);
    // Nothing to see or click: it is there for screen readers alone.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
    hide();
}

void Announcement::announce(const QString &words)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Said for the window the cook is in, which a reader listens to.
    QAccessibleAnnouncementEvent event(window(), words);
    QAccessible::updateAccessibility(&event);
    setAccessibleName(words);
#else
    // Readers speak a notification as it starts to show; setting the words stays silent on
    // the desktop's bridge, so the words go in first and the showing tells.
    hide();
    setAccessibleName(words);
    show();
#endif
}
