#include "persistence/export/text/CSVExporter.h"

#include "core/CsvUtils.h"
#include "core/HeadingId.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "persistence/export/text/OutlineWalk.h"

#include <QTextStream>
#include <QUrl>

namespace Orvan {
namespace Persistence {

CSVExporter::CSVExporter(const QString &outputFolder)
    : DocStreamExporter(outputFolder)
{
    setObjectName(QStringLiteral("CSVExporter"));
}

QStringList CSVExporter::documentRows(Document::DocumentObj *document)
{
    QStringList rows;
    if (!document)
        return rows;
    rows.append(m_projectPlan ? QStringLiteral("WBS,Unique_ID,WBS_Predecessors,Unique_ID_Predecessors,Outline_Level,"
                                               "Name,Duration,Task_Mode,Notes")
                              : QStringLiteral("id,title,contents"));
    const OutlineWalk walk(document, layer());
    m_uniqueIds.clear();
    m_writtenNumbers.clear();
    for (int i = 0; i < walk.size(); ++i)
        m_uniqueIds.insert(walk.ideas().at(i)->id(), i + 1);
    for (int i = 0; i < walk.size(); ++i) {
        const QString row = ideaRow(walk.ideas().at(i), walk.headingIds().at(i));
        if (!row.isEmpty())
            rows.append(row);
    }
    return rows;
}

QString CSVExporter::ideaRow(const Document::IdeaNode *idea, const Util::HeadingId &number)
{
    const int layerNo = layer();
    QStringList fields;
    if (m_projectPlan) {
        const Document::IdeaNode *up = idea->upIdea(layerNo);
        fields << idea->headingId(layerNo).toString() << QString::number(m_uniqueIds.value(idea->id()))
               << (up ? up->headingId(layerNo).toString() : QString())
               << (up ? QString::number(m_uniqueIds.value(up->id(), 0)) : QString())
               << QString::number(idea->level(layerNo) - 1) << idea->title()
               << QString::number(idea->projectItemDuration()) << QStringLiteral("Auto Scheduled")
               << publishedPlainText(idea->plainText()).simplified();
        return Util::csvJoin(fields);
    }
    // Readers take an idea's depth from its number. An idea the text leaves unnumbered (a link
    // or a picture, or one below the numbered levels) gets its parent's number and ".0", so
    // that it is read back below its parent rather than as a tree of its own.
    QString written;
    if (!idea->isCentral(layerNo)) {
        written = number.toString();
        if (written.isEmpty()) {
            const Document::IdeaNode *up = idea->upIdea(layerNo);
            const QString parent = up ? m_writtenNumbers.value(up->id()) : QString();
            written = parent.isEmpty() ? QStringLiteral("0") : parent + QStringLiteral(".0");
        }
    }
    m_writtenNumbers.insert(idea->id(), written);
    fields << written << idea->title();
    if (idea->ideaType() == Document::IdeaNodeTypes::Text)
        fields << publishedPlainText(idea->plainText()).simplified();
    else if (idea->ideaType() == Document::IdeaNodeTypes::Hyperlink)
        fields << idea->url().toString();
    return Util::csvJoin(fields);
}

void CSVExporter::write(QTextStream &stream, Document::DocumentObj *document)
{
    if (!document)
        return;
    log(3, DocExporter::tr("Exporting as CSV file..."));
    stream.setCodec("UTF-8");
    // Spreadsheets take a plain file as UTF-8 only with the mark; planning programs want none.
    stream.setGenerateByteOrderMark(!m_projectPlan);
    for (const QString &row : documentRows(document))
        stream << row << '\n';
}

} // namespace Persistence
} // namespace Orvan
