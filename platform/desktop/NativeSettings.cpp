/*
 * Maps registry-style keys to native QSettings stores and answers questions about them. Each
 * lookup by key runs through openKey, which has splitKey take the path apart before open builds
 * the store. A key that cannot be split therefore ends as a null store, an empty file name or
 * false. keyExists and hasValue rest on fileName, which builds a store just to learn its path.
 */
#include "platform/desktop/NativeSettings.h"

#include <QFileInfo>
#include <QScopedPointer>
#include <QStringList>

namespace Orvan {
namespace Desktop {

QSettings::Scope NativeSettings::scopeOf(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? QSettings::SystemScope : QSettings::UserScope;
}

bool NativeSettings::splitKey(const QString &subKey, QString *organisation, QString *application)
{
    QStringList parts = subKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    // An application part is needed too: "Software\O" leaves only O and is refused, while
    // "Software\O\A" passes.
    if (parts.size() < 2)
        return false;
    // A slash inside one part would silently open a deeper store.
    for (const QString &part : qAsConst(parts)) {
        if (part.contains(QLatin1Char('/')) || part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    }
    // The organisation leaves the list even when the caller wants no copy of it, because what
    // remains is joined as the application.
    if (organisation)
        *organisation = parts.takeFirst();
    else
        parts.removeFirst();
    if (application)
        *application = parts.join(QLatin1Char('/'));
    return true;
}

QSettings *NativeSettings::open(RegistryRoot root, const QString &organisation, const QString &application,
                                QObject *parent)
{
    auto *settings = new QSettings(QSettings::NativeFormat, scopeOf(root), organisation, application, parent);
    // With fallbacks on, hasValue could report a name that only a broader store holds.
    settings->setFallbacksEnabled(false);
    return settings;
}

QSettings *NativeSettings::openKey(RegistryRoot root, const QString &subKey, QObject *parent)
{
    QString organisation;
    QString application;
    if (!splitKey(subKey, &organisation, &application))
        return nullptr;
    return open(root, organisation, application, parent);
}

QString NativeSettings::fileName(RegistryRoot root, const QString &subKey)
{
    QScopedPointer<QSettings> settings(openKey(root, subKey));
    return settings ? settings->fileName() : QString();
}

bool NativeSettings::keyExists(RegistryRoot root, const QString &subKey)
{
    const QString file = fileName(root, subKey);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

bool NativeSettings::hasValue(RegistryRoot root, const QString &subKey, const QString &name)
{
    if (!keyExists(root, subKey))
        return false;
    QScopedPointer<QSettings> settings(openKey(root, subKey));
    return settings && settings->contains(name);
}

} // namespace Desktop
} // namespace Orvan
