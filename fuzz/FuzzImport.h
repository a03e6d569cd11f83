#pragma once

#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "framework/settings/FeatureManager.h"
#include "fuzz/FuzzGuiApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace FuzzInput {

// What an importer of files needs before any document exists: the GUI application and the
// program's feature switches.
inline void startImporterServices(int *argc, char ***argv)
{
    startGuiApplication(argc, argv);
    Orvan::FeatureMan::FeatureManager::create();
}

// Importers take a file name: the input becomes a file of that name, in a folder of the run's
// own that is removed at exit. An empty name when the file cannot be written, and for an input
// over 64 KB: the outline importers make an idea of each line, so the bound bounds the map.
inline QString writeInputFile(const QString &name, const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return QString();
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}

// The file opened as a new map by the importer, as the program opens a foreign file; refusing
// the file is a correct answer.
template <class Importer>
void importIntoNewDocument(const QString &path)
{
    {
        Orvan::Document::DocumentObj document(nullptr);
        Orvan::Document::DocumentObj *target = &document;
        Importer importer;
        try {
            importer.import(path, &target, 0);
        } catch (const Orvan::Util::Exception &) {
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace FuzzInput
