/*
 * Gives a test its own tips and animations folders: building the object makes both on disk and
 * points the program's shared options at them, and addTip and addDemo then put small HTML pages
 * there.
 */
#pragma once

#include "framework/options/OptionsSettingsContainer.h"
#include "widgets/ProgramOptions.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace TestSupport {

// A tips folder and an animations folder below root, made the program's folders.
struct TipFolders
{
    explicit TipFolders(const QString &root)
        : tips(QDir(root).filePath(QStringLiteral("Tips")))
        , animations(QDir(root).filePath(QStringLiteral("Demos")))
    {
        QDir().mkpath(tips);
        QDir().mkpath(animations);
        Orvan::OptionsUI::OptionsSettingsContainer *options = Orvan::OrvanWidgets::programOptions();
        options->setUseDefaultProgramFolders(false);
        options->setTipsFolder(tips);
        options->setAnimationsFolder(animations);
    }

    // True only when the file opened and took every byte. An existing file is replaced; the folder
    // must be there already, since opening a file does not make it.
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    bool addTip(const QString &name, const QByteArray &text) const
    {
        return write(QDir(tips).filePath(name), "<html><body><p>" + text + "</p></body></html>");
    }
    bool addDemo(const QString &name) const
    {
        return write(QDir(animations).filePath(name), "<html><body>demonstration</body></html>");
    }

    QString tips;
    QString animations;
};

} // namespace TestSupport
