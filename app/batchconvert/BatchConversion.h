#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace Orvan {
namespace Document {
class DocumentObj;
}

namespace DocMan {

// What a batch conversion does to one folder of documents, without the dialog: which files it
// takes, where their results go and what the upload folder's indexes say.

// The kinds of document a batch reads, in the order their probes are asked.
enum BatchSourceType {
    BatchNative = 0x01,
    BatchInspiration = 0x02,
    BatchMindView = 0x04,
    BatchMindGenius = 0x08,
    BatchMindManager = 0x10,
};

// The name patterns of the kinds in the set, in the order of the kinds.
QStringList batchNamePatterns(int types);

// The files of the folder matching the patterns, by name with case ignored, then (with
// sub-folders) those of each sub-folder in the same order, depth first. Each is given relative
// to the folder, starting "./". Folders reached through a link are not entered.
QStringList collectBatchFiles(const QString &folder, const QStringList &patterns, bool subFolders);

// The suffix a file gets when written by the export type: the native document or template
// suffix for type 1, "html" for 16 and "csv" for 24; empty when there is none.
QString batchTargetSuffix(int exportType, const QString &sourceSuffix, const QString &documentSuffix,
                          const QString &templateSuffix);

// Where a file's result goes: its place below the output folder, its last suffix replaced.
QString batchOutputPath(const QString &outputFolder, const QString &relativePath, const QString &targetSuffix);

// The importer type of the first kind in the set whose probe takes the file; 0 when none does.
int batchImporterType(const QString &path, int types);

// Reads the file with the importer of that type into a new document. Throws Util::Exception.
std::unique_ptr<Document::DocumentObj> readBatchDocument(const QString &path, int importerType);

// The suffix a document gets in the upload folder: "twvt" for the template suffixes dst, ovt,
// qmt, lut and twvt (as written), "twvd" for everything else.
QString uploadTargetSuffix(const QString &sourceSuffix);

// The folder names between the start folder and the file, which become tags.
QStringList uploadFolderTags(const QString &relativePath);

// One document of the upload folder as its indexes list it.
struct UploadEntry
{
    QString fileName;
    // Empty when the document had no preview picture to make one of.
    QString thumbnailName;
    QStringList tags;
    QString author;
    QString notes;
};

// The upload folder's names and its three indexes, built up file by file.
class UploadIndex
{
public:
    void clear();

    // A base name no earlier file of this run took, nor any name in the set of taken paths
    // (compared in lower case); "plan", then "plan-2", "plan-3"...
    QString uniqueBaseName(const QString &base, const QString &suffix, const QSet<QString> &takenNames);
    void add(const UploadEntry &entry);

    QString html() const;
    QString csv() const;
    QByteArray json() const;
    // Writes "index.html", "index.csv" and "index.json" into the folder; false when one failed.
    bool write(const QString &folder) const;

private:
    QString m_html;
    QList<QStringList> m_rows;
    QJsonArray m_entries;
    QSet<QString> m_usedNames;
};

// A base name for the upload folder: the file's name up to its first dot, or "document" when
// that leaves nothing.
QString uploadBaseName(const QString &fileName);

// Writes the picture as PNG through a temporary file; false when it could not.
bool saveThumbnail(const QImage &picture, const QString &path);

} // namespace DocMan
} // namespace Orvan
