#include "persistence/import/ReferenceSniffing.h"

#include "core/FileUtils.h"
#include "persistence/import/EndNoteXmlReader.h"
#include "persistence/import/PubMedXmlReader.h"
#include "persistence/import/RisReader.h"

#include <QMimeData>
#include <QStringList>

namespace Orvan {
namespace Persistence {

using BibRefLib::BibRefStruct;

namespace {

// Dropped files are judged and read on this many lines at most.
constexpr int kSniffMaxLines = 1000001;

QString sniffFileText(const QString &fileName)
{
    return Util::readTextLines(fileName, kSniffMaxLines, QStringLiteral("UTF-8")).join(QLatin1Char('\n'));
}

} // namespace

bool isReferenceText(const QString &text)
{
    return isEndNoteXMLText(text) || isRISText(text) || isPubMedXMLText(text);
}

bool canDecodeReferences(const QMimeData *data)
{
    return data && data->hasText() && isReferenceText(data->text());
}

bool isReferenceFile(const QString &fileName)
{
    return isReferenceText(sniffFileText(fileName));
}

QList<BibRefStruct> readReferencesFromText(const QString &text)
{
    // Every test runs: a text that passes several is read by the last format that takes it.
    QList<BibRefStruct> records;
    if (isEndNoteXMLText(text))
        records = readEndNoteXMLText(text);
    if (isRISText(text))
        records = readRISText(text);
    if (isPubMedXMLText(text))
        records = readPubMedXMLText(text);
    return records;
}

QList<BibRefStruct> readReferencesFromMime(const QMimeData *data)
{
    if (!data || !data->hasText())
        return {};
    return readReferencesFromText(data->text());
}

QList<BibRefStruct> readReferencesFromFile(const QString &fileName)
{
    return readReferencesFromText(sniffFileText(fileName));
}

} // namespace Persistence
} // namespace Orvan
