#pragma once

// KZip first: the entry headers lean on the archive class it brings.
#include <KZip>
#include <KArchiveDirectory>
#include <KArchiveFile>

#include <QByteArray>
#include <QString>

namespace TestSupport {

// The bytes of one member of a zip package (a .docx, .pptx or .xlsx) the program wrote; empty
// when the package cannot be opened or has no such file.
inline QByteArray zipMember(const QString &path, const QString &name)
{
    KZip zip(path);
    if (!zip.open(QIODevice::ReadOnly))
        return QByteArray();
    const KArchiveEntry *entry = zip.directory()->entry(name);
    return entry && entry->isFile() ? static_cast<const KArchiveFile *>(entry)->data() : QByteArray();
}

} // namespace TestSupport
