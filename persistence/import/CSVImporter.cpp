/*
 * Recognises and imports comma-separated outlines. The probe parses the head of a file alone and
 * looks at its header row, while the import reads all rows, finds its columns by header name and
 * so accepts them in any order. Usable rows become records in file order, each with a level worked
 * out from its id, and the finished list goes to the document in a single buildFromImport call.
 * Failures to open or build leave the import as exceptions.
 */
#include "persistence/import/CSVImporter.h"

#include "core/CsvUtils.h"
#include "core/Exception.h"
#include "core/FileHead.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"

#include <QFile>
#include <QList>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int CsvInfoLevel = 3;
// With the 1 that levelFromId adds, the deepest level an id can give is 10.
constexpr int CsvMaxIdParts = 9;

} // namespace

CSVImporter::CSVImporter()
{
    setObjectName(QStringLiteral("CSVImporter"));
}

CSVImporter::~CSVImporter() = default;

QString CSVImporter::filterText() const
{
    return tr("CSV file (*.csv)");
}

QString CSVImporter::description() const
{
    return tr("Comma Separated File");
}

QStringList CSVImporter::suffixes() const
{
    return {QStringLiteral("csv")};
}

bool CSVImporter::isCSVFile(const QString &fileName)
{
    // Only the header counts: the file's head holds it, however many rows follow.
    bool whole = false;
    QStringList lines = Util::readTextHead(fileName, Util::kFileHeadBytes, &whole).split(QLatin1Char('\n'));
    // When the head stops short of the file's end, its last line may be cut in mid-row, so it is
    // dropped. A header longer than the head leaves no lines, and the probe says no.
    if (!whole)
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    const QList<QStringList> rows = Util::csvParseLines(lines);
    // Names must match a whole field in lower case: "ID" or "identifier" does not count as "id".
    return !rows.isEmpty() && rows.first().contains(QStringLiteral("id"))
           && rows.first().contains(QStringLiteral("title"));
}

int CSVImporter::levelFromId(const QString &id)
{
    // Every separator is turned into a dot before splitting: "1,2)" becomes "1.2.", which has two
    // parts and gives level 3. An empty id has no parts and gives level 1.
    QString dotted = id;
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(':'), QLatin1Char(';'), QLatin1Char('}'),
                                  QLatin1Char(')'), QLatin1Char('/')})
        dotted.replace(separator, QLatin1Char('.'));
    const int parts = dotted.split(QLatin1Char('.'), Qt::SkipEmptyParts).size();
    return qMin(parts, CsvMaxIdParts) + 1;
}

void CSVImporter::import(const QString &fileName, Document::DocumentObj **document, int)
{
    Document::DocumentObj *doc = document ? *document : nullptr;
    if (!doc)
        return;
    log(CsvInfoLevel, tr("Reading %1...").arg(fileName));
    doc->ensureStructure();
    emit logStart();
    emit logStepTitle(tr("CSV File Importer"));
    emit logMessage(tr("Reading CSV File..."));

    // The reader gives no rows for a file it cannot open, which would pass for an empty file.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Util::Exception(tr("CSVImporter failed to open document %1").arg(fileName));
    file.close();
    QList<QStringList> rows = Util::readCsvFile(fileName);

    QList<Document::ImportedIdea> records;
    if (!rows.isEmpty()) {
        emit logMessage(tr("Analysing CSV File..."));
        const QStringList header = rows.takeFirst();
        const int idColumn = header.indexOf(QStringLiteral("id"));
        const int titleColumn = header.indexOf(QStringLiteral("title"));
        const int contentsColumn = header.indexOf(QStringLiteral("contents"));
        if (idColumn >= 0 && titleColumn >= 0) {
            // Rows too short to reach both required columns are skipped: with "id" in column 0 and
            // "title" in column 2, a row needs three fields.
            const int needed = qMax(idColumn, titleColumn) + 1;
            for (const QStringList &row : qAsConst(rows)) {
                if (row.size() < needed)
                    continue;
                Document::ImportedIdea record;
                record.title = row.at(titleColumn);
                record.level = levelFromId(row.at(idColumn));
                // A row may end before the contents column and still count; its text then stays
                // unset.
                if (contentsColumn >= 0 && contentsColumn < row.size())
                    record.text = row.at(contentsColumn);
                records.append(record);
            }
        }
    }

    emit logMessage(tr("Filling New Document (this may take a while)..."));
    // Called even with no records, so an empty file or a header without the required names also
    // passes through here.
    if (!doc->buildFromImport(targetLayer(), records, 0, this))
        throw Util::Exception(tr("CSVImporter failed to build the ideas of %1").arg(fileName));
    emit logMessage(tr("Done."));
    emit logDone();
    log(CsvInfoLevel, tr("Parsing %1 done.").arg(fileName));
}

} // namespace Persistence
} // namespace Orvan
