#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Orvan {
namespace DocMan {

// File names found in documents are outside data: before one meets a folder it is reduced to
// its last part, and a relative path resolved against a folder must stay inside it.

// The last part of the name, with either separator taken as a folder break; empty for "."
// and "..".
QString bareFileName(const QString &name);

// The folder joined with the relative path, cleaned; empty when the path is absolute or
// would climb out of the folder.
QString pathInsideFolder(const QString &folder, const QString &relative);

// The picture filters of the save dialog, in the order the formats are numbered.
QStringList imageSaveFilters();

// Where a picture saved under the chosen name goes, and the format it is written in: a name
// ending in one of the offered suffixes keeps it, any other name gets the selected filter's
// suffix appended.
struct ImageSaveTarget
{
    QString path;
    QByteArray format;
};
ImageSaveTarget imageSaveTarget(const QString &chosen, const QString &selectedFilter);

} // namespace DocMan
} // namespace Orvan
