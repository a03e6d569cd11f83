#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

namespace TestSupport {

// Folders of its own below root for a run of the program (runtime, settings, data, cache and
// home), so that it meets neither a program the user runs nor a test running beside it.
// False when one cannot be made.
inline bool makeProgramFolders(const QString &root)
{
    const QDir dir(root);
    for (const char *folder : {"run", "config", "data", "cache", "home/Documents"}) {
        if (!dir.mkpath(QLatin1String(folder)))
            return false;
    }
    // Qt wants the runtime folder private to the user.
    return QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The environment that points the program, offscreen, at those folders.
inline QProcessEnvironment programEnvironment(const QString &root)
{
    const QDir dir(root);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    return env;
}

// A file's bytes, empty when it cannot be read: what the program left on disk.
inline QByteArray programFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace TestSupport
