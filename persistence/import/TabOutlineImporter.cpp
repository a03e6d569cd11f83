/*
 * Turns tab-indented text into the ideas of a document the caller already holds. The import
 * decodes the whole file to one string, has parseOutline cut it into parallel lists of titles and
 * levels, then hands these to the document's fillDocument in one call, so nesting travels only as
 * level numbers. Failing to open the file or to fill the document ends in an exception, after the
 * start signals have gone out.
 */
#include "persistence/import/TabOutlineImporter.h"

#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "references/model/BibRefStruct.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QTextCodec>
#include <QTextStream>
#include <QUrl>
#include <QUuid>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int OutlineInfoLevel = 3;
constexpr int OutlineTextIdeaCode = 0x1309;

} // namespace

TabOutlineImporter::TabOutlineImporter()
{
    setObjectName(QStringLiteral("TabOutlineImporter"));
}

TabOutlineImporter::~TabOutlineImporter() = default;

QString TabOutlineImporter::filterText() const
{
    return tr("Outline Tabulated Text Documents (*.txt)");
}

QString TabOutlineImporter::description() const
{
    return tr("Outline Tabulated Text Document");
}

QStringList TabOutlineImporter::suffixes() const
{
    return {QStringLiteral("txt")};
}

// Blank lines are dropped by the split, but a line of tabs alone is kept with an empty title. For
// example, "Root\n\n\t\tLeaf" gives titles "Root" and "Leaf" at levels 1 and 3: a skipped depth is
// passed on as it is. Either output may be null, and results are appended to what the lists hold.
bool TabOutlineImporter::parseOutline(const QString &text, QStringList *titles, QVector<int> *levels)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        int tabs = 0;
        while (tabs < line.size() && line.at(tabs) == QLatin1Char('\t'))
            ++tabs;
        if (titles)
            titles->append(line.mid(tabs));
        if (levels)
            levels->append(tabs + 1);
    }
    return true;
}

bool TabOutlineImporter::canReadFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly);
}

void TabOutlineImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    // No document is created here: a null pointer at either step ends the import silently, before
    // any log signal.
    Document::DocumentObj *doc = document ? *document : nullptr;
    if (!doc)
        return;
    // A new document gets its tree first: without it no layer is valid and nothing would
    // be read.
    doc->ensureStructure();
    if (!doc->isValidLayer(targetLayer()))
        return;
    log(OutlineInfoLevel, tr("Reading %1...").arg(fileName));
    emit logStart();
    emit logStepTitle(tr("Tabulated Outline Importer"));

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Util::Exception(tr("TabOutlineImporter failed to open document %1").arg(fileName));
    emit logMessage(tr("Reading File..."));
    QTextStream stream(&file);
    // The locale's codec is only the fallback: with detection on, a Unicode byte-order mark in the
    // file overrides it.
    stream.setCodec(QTextCodec::codecForLocale());
    stream.setAutoDetectUnicode(true);
    const QString text = stream.readAll();

    emit logMessage(tr("Analysing File..."));
    QStringList titles;
    QVector<int> levels;
    parseOutline(text, &titles, &levels);

    const int count = titles.size();
    // Entry i of each filled list belongs to title i, so ids, blanks and the vectors built below
    // all take their length from count.
    QVector<QUuid> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i)
        ids.append(QUuid::createUuid());
    QStringList blanks;
    blanks.reserve(count);
    for (int i = 0; i < count; ++i)
        blanks.append(QString());
    emit logMessage(tr("Filling New Document (this may take a while)..."));
    if (!doc->fillDocument(targetLayer(), ids, titles, QVector<QFont>(), QVector<QColor>(), levels, blanks,
                           QVector<int>(count, OutlineTextIdeaCode), blanks, QVector<QImage>(count),
                           QVector<BibRefLib::BibRefStruct>(count), QVector<QUrl>(count), blanks,
                           QVector<QDateTime>(), QVector<QDateTime>(), QVector<QDateTime>(), 0, this))
        throw Util::Exception(tr("TabOutlineImporter failed to build the ideas of %1").arg(fileName));
    emit logMessage(tr("Done."));
    emit logDone();
    log(OutlineInfoLevel, tr("Parsing %1 done.").arg(fileName));
}

} // namespace Persistence
} // namespace Orvan
