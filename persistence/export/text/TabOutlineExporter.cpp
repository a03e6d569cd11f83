#include "persistence/export/text/TabOutlineExporter.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "persistence/export/text/OutlineWalk.h"

#include <QTextStream>

namespace Orvan {
namespace Persistence {

TabOutlineExporter::TabOutlineExporter()
{
    setObjectName(QStringLiteral("TabOutlineExporter"));
}

QString TabOutlineExporter::documentOutline(Document::DocumentObj *document)
{
    QString text;
    if (!document || !document->isValidLayer(layer()))
        return text;
    const OutlineWalk walk(document, layer());
    for (int i = 0; i < walk.size(); ++i) {
        // Indented by level: an idea the text leaves unnumbered must still stay below its
        // parent, or the outline reads back as another tree.
        text += QString(qMax(0, walk.ideas().at(i)->level(layer()) - 1), QLatin1Char('\t'));
        text += walk.ideas().at(i)->title() + QLatin1Char('\n');
    }
    return text;
}

void TabOutlineExporter::write(QTextStream &stream, Document::DocumentObj *document)
{
    if (!document || !document->isValidLayer(layer()))
        return;
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << documentOutline(document);
}

} // namespace Persistence
} // namespace Orvan
