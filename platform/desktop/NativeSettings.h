#pragma once

#include <QSettings>
#include <QString>

#include "platform/desktop/RegistryRoot.h"

class QObject;

namespace Orvan {
namespace Desktop {

// Registry keys as native QSettings stores. A key "Software\O\A\M.N" is the store of
// organisation O and application "A/M.N", so it lands in <config>/O/A/M.N.conf
// (a backslash would be a literal file-name character here). The machine root is the
// system scope, the user root the user scope.
class NativeSettings
{
public:
    static QSettings::Scope scopeOf(RegistryRoot root);

    // Splits "Software\O\A\M.N" into organisation O and application "A/M.N".
    // False when the key has no organisation part.
    static bool splitKey(const QString &subKey, QString *organisation, QString *application);

    // A native store without fallbacks: a registry key never shows values of another key,
    // so neither may its stand-in. The caller owns the store.
    static QSettings *open(RegistryRoot root, const QString &organisation, const QString &application,
                           QObject *parent = nullptr);
    static QSettings *openKey(RegistryRoot root, const QString &subKey, QObject *parent = nullptr);

    // The file that holds a key; empty for a key that cannot be split.
    static QString fileName(RegistryRoot root, const QString &subKey);

    // A key exists when its file does.
    static bool keyExists(RegistryRoot root, const QString &subKey);
    static bool hasValue(RegistryRoot root, const QString &subKey, const QString &name);
};

} // namespace Desktop
} // namespace Orvan
