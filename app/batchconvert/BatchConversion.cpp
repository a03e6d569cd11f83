/*
 * Finds the documents of a folder, picks a reader for each, works out where results go and builds
 * the indexes of an upload folder. One table ties each kind of source to its probe, its importer
 * and its name patterns, so listing files and choosing a reader draw on the same rows. Only
 * UploadIndex holds state between calls: clear starts a run, uniqueBaseName reserves a name, add
 * records the finished file and write puts the indexes on disk. Reading reports failure by
 * throwing, writing by returning false.
 */
#include "app/batchconvert/BatchConversion.h"

#include "core/CheckedSaveFile.h"
#include "core/CsvUtils.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/model/DocumentObj.h"
#include "persistence/import/InspirationImporter.h"
#include "persistence/import/MindGeniusImporter.h"
#include "persistence/import/MindManagerImporter.h"
#include "persistence/import/MindViewImporter.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "persistence/native/XMLDocImporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace Orvan {
namespace DocMan {

namespace {

// Deep enough for any real folder tree, and an end to a tree that never ends.
constexpr int kMaxFolderDepth = 64;

struct SourceKind
{
    // One bit of BatchSourceType; a row is in a set when this bit is set there.
    int type;
    int importerType;
    bool (*accepts)(const QString &);
    // Split at each single space by batchNamePatterns, so a doubled space would yield an empty
    // pattern.
    const char *patterns;
};

// A new kind needs a row here and a bit of its own; listing and reader choice then follow from the
// row.
const SourceKind kSourceKinds[] = {
    {BatchNative, Persistence::NativeImporterType, &Persistence::XMLDocImporter::isSupportedFile,
     "*.ovk *.ovt *.twvd *.twvt *.dsd *.dst *.qmd *.qmt *.lud *.lut *.ctd *.ctt"},
    {BatchInspiration, Persistence::InspirationImporterType, &Persistence::InspirationImporter::isInspirationFile,
     "*.isf *.ist"},
    {BatchMindView, Persistence::MindViewImporterType, &Persistence::MindViewImporter::isMindViewFile, "*.mvdx"},
    {BatchMindGenius, Persistence::MindGeniusImporterType, &Persistence::MindGeniusImporter::isMindGeniusFile,
     "*.mgmx"},
    {BatchMindManager, Persistence::MindManagerImporterType, &Persistence::MindManagerImporter::isMindManagerFile,
     "*.mmap"},
};

// Carries two paths down the tree: folder is opened on disk, relative goes into the results.
// Starting from ".", a file plan.ovk in sub-folder a comes out as "./a/plan.ovk".
void collectInto(const QString &folder, const QString &relative, const QStringList &patterns, bool subFolders,
                 int depth, QStringList &files)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        files.append(relative + QLatin1Char('/') + name);
    // The start folder has depth 0, so files 64 levels down are still listed but no folder below
    // them is entered.
    if (!subFolders || depth >= kMaxFolderDepth)
        return;
    // The patterns are left out here: they describe files, and a folder's name need not match
    // them.
    const QStringList folders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : folders)
        collectInto(dir.filePath(name), relative + QLatin1Char('/') + name, patterns, subFolders, depth + 1, files);
}

// Free functions have no tr of their own, so the texts are looked up in the dialog's context.
QString translated(const char *text)
{
    return QCoreApplication::translate("Orvan::DocMan::BatchConvertDialog", text);
}

} // namespace

QStringList batchNamePatterns(int types)
{
    QStringList patterns;
    for (const SourceKind &kind : kSourceKinds) {
        if (types & kind.type)
            patterns += QString::fromLatin1(kind.patterns).split(QLatin1Char(' '));
    }
    return patterns;
}

QStringList collectBatchFiles(const QString &folder, const QStringList &patterns, bool subFolders)
{
    QStringList files;
    // No patterns would match every file: nothing is taken then.
    if (!patterns.isEmpty())
        collectInto(folder, QStringLiteral("."), patterns, subFolders, 0, files);
    return files;
}

QString batchTargetSuffix(int exportType, const QString &sourceSuffix, const QString &documentSuffix,
                          const QString &templateSuffix)
{
    switch (exportType) {
    case 1: {
        static const QStringList documents{"OVK", "TWVD", "DSD", "QMD", "LUD", "CTD", "ISF", "MGMX", "MVDX", "MMAP"};
        static const QStringList templates{"OVT", "TWVT", "DST", "QMT", "LUT", "CTT", "IST"};
        // The lists are in upper case, so "isf" and "ISF" both get the document suffix and "ist"
        // the template one.
        const QString suffix = sourceSuffix.toUpper();
        if (documents.contains(suffix))
            return documentSuffix;
        if (templates.contains(suffix))
            return templateSuffix;
        return QString();
    }
    case 16:
        return QStringLiteral("html");
    case 24:
        return QStringLiteral("csv");
    default:
        return QString();
    }
}

QString batchOutputPath(const QString &outputFolder, const QString &relativePath, const QString &targetSuffix)
{
    // In "./a.b/plan" the last dot is at 3 and the last slash at 5, so the name is kept whole;
    // "./plan.v2.isf" loses only ".isf".
    const int slash = relativePath.lastIndexOf(QLatin1Char('/'));
    const int dot = relativePath.lastIndexOf(QLatin1Char('.'));
    // Only a dot in the file's own name starts its suffix.
    const QString stem = dot > slash ? relativePath.left(dot) : relativePath;
    // Cleaning drops the "./" in the middle, which lets callers compare the result with other
    // cleaned paths as plain strings.
    return QDir::cleanPath(outputFolder + QLatin1Char('/') + stem + QLatin1Char('.') + targetSuffix);
}

int batchImporterType(const QString &path, int types)
{
    for (const SourceKind &kind : kSourceKinds) {
        // The set is tested first, so the probe of a kind that was not chosen is never run on the
        // file.
        if ((types & kind.type) && kind.accepts(path))
            return kind.importerType;
    }
    return 0;
}

std::unique_ptr<Document::DocumentObj> readBatchDocument(const QString &path, int importerType)
{
    std::unique_ptr<Persistence::DocImporter> importer(Persistence::createImporter(importerType));
    if (!importer)
        throw Util::Exception(translated("No reader for this kind of file."));
    if (auto *native = qobject_cast<Persistence::XMLDocImporter *>(importer.get()))
        native->setPerLayerLists(true);
    // Held as a raw pointer because import takes its address and may change it. Whatever it points
    // to afterwards is deleted on failure or owned by the unique_ptr below.
    Document::DocumentObj *document = new Document::DocumentObj(nullptr);
    // Foreign readers fill a layer of the tree a new document starts with; the native reader
    // brings its own tree.
    if (importerType != Persistence::NativeImporterType)
        document->initializeStructure();
    try {
        importer->import(QDir::toNativeSeparators(path), &document, 0);
    } catch (...) {
        delete document;
        throw;
    }
    std::unique_ptr<Document::DocumentObj> read(document);
    if (!read->documentNode())
        throw Util::Exception(translated("The file holds no document."));
    read->createDefaultStructure();
    return read;
}

QString uploadTargetSuffix(const QString &sourceSuffix)
{
    static const QStringList templates{"dst", "ovt", "qmt", "lut", "twvt"};
    return templates.contains(sourceSuffix) ? QStringLiteral("twvt") : QStringLiteral("twvd");
}

QStringList uploadFolderTags(const QString &relativePath)
{
    // "./a/b/plan.ovk" splits into ".", "a", "b" and "plan.ovk"; dropping the first and last
    // leaves the tags a and b. A file directly in the start folder has two parts and gets none.
    QStringList parts = QDir::fromNativeSeparators(relativePath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() <= 2)
        return {};
    return parts.mid(1, parts.size() - 2);
}

QString uploadBaseName(const QString &fileName)
{
    const QString base = QFileInfo(fileName).baseName();
    return base.isEmpty() ? QStringLiteral("document") : base;
}

void UploadIndex::clear()
{
    m_html = QStringLiteral("<html><body>\n");
    m_rows.clear();
    m_entries = QJsonArray();
    m_usedNames.clear();
}

// Reserves the document name and the thumbnail name together. "plan.twvd" and "plan.twvt" would
// both want "plan.png", so the second becomes "plan-2". A reserved name stays taken until clear,
// even if the copy fails later.
QString UploadIndex::uniqueBaseName(const QString &base, const QString &suffix, const QSet<QString> &takenNames)
{
    QString candidate = base;
    for (int n = 2;; ++n) {
        const QString name = (candidate + QLatin1Char('.') + suffix).toLower();
        const QString thumbnail = (candidate + QStringLiteral(".png")).toLower();
        if (!m_usedNames.contains(name) && !m_usedNames.contains(thumbnail) && !takenNames.contains(name)
            && !takenNames.contains(thumbnail)) {
            m_usedNames << name << thumbnail;
            return candidate;
        }
        // Built from base rather than from the last candidate, which gives "plan-3" and not
        // "plan-2-3".
        candidate = base + QLatin1Char('-') + QString::number(n);
    }
}

void UploadIndex::add(const UploadEntry &entry)
{
    // The names are the user's files: encoded in links, escaped in text.
    const QString href = QString::fromUtf8(QUrl::toPercentEncoding(entry.fileName));
    const QString text = entry.fileName.toHtmlEscaped();
    if (entry.thumbnailName.isEmpty()) {
        // Both values go in with one arg call. With chained calls, a "%20" in the encoded link
        // would be taken for a place marker by the second.
        m_html += QStringLiteral("<a href=\"%1\">%2</a><br>\n").arg(href, text);
    } else {
        const QString src = QString::fromUtf8(QUrl::toPercentEncoding(entry.thumbnailName));
        m_html += QStringLiteral("<a href=\"%1\"><img src=\"%2\">%3</a><br>\n").arg(href, src, text);
    }
    m_rows.append({entry.fileName, entry.thumbnailName});
    QJsonObject object;
    object.insert(QStringLiteral("filename"), entry.fileName);
    object.insert(QStringLiteral("thumb"), entry.thumbnailName);
    object.insert(QStringLiteral("tags"), QJsonArray::fromStringList(entry.tags));
    object.insert(QStringLiteral("author"), entry.author);
    object.insert(QStringLiteral("notes"), entry.notes);
    m_entries.append(object);
}

QString UploadIndex::html() const
{
    // The closing tags go onto a copy, so entries can still be added after the page was asked for.
    return (m_html.isEmpty() ? QStringLiteral("<html><body>\n") : m_html) + QStringLiteral("</body></html>\n");
}

QString UploadIndex::csv() const
{
    return Util::csvFormatRows(m_rows).join(QLatin1Char('\n'));
}

QByteArray UploadIndex::json() const
{
    return QJsonDocument(m_entries).toJson(QJsonDocument::Indented);
}

bool UploadIndex::write(const QString &folder) const
{
    const QDir dir(folder);
    bool written = Util::writeTextFile(dir.filePath(QStringLiteral("index.html")), html());
    // The write stands before "&& written", so each index is tried even when an earlier one
    // failed.
    written = Util::writeTextFile(dir.filePath(QStringLiteral("index.csv")), csv()) && written;
    written = Util::writeTextFile(dir.filePath(QStringLiteral("index.json")), QString::fromUtf8(json())) && written;
    return written;
}

bool saveThumbnail(const QImage &picture, const QString &path)
{
    // Refused before the file is opened, so a missing picture leaves nothing at the path.
    if (picture.isNull())
        return false;
    Util::CheckedSaveFile file(path);
    // The encoder tells of failure only by its return value, so it is passed on to the file before
    // finish gives the outcome.
    if (file.open(QIODevice::WriteOnly) && !picture.save(&file, "PNG"))
        file.fail(QString());
    return file.finish();
}

} // namespace DocMan
} // namespace Orvan
