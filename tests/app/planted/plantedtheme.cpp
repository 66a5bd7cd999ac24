// A platform theme plugin as an attacker would plant it beside the program: loaded, it leaves a
// mark where PLANTED_MARK says.
#include <QFile>
#include <qpa/qplatformthemeplugin.h>

class PlantedTheme : public QPlatformThemePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "plantedtheme.json")
public:
    QPlatformTheme *create(const QString &, const QStringList &) override
    {
        QFile mark(qEnvironmentVariable("PLANTED_MARK"));
        mark.open(QIODevice::WriteOnly);
        return nullptr;
    }
};

#include "plantedtheme.moc"
