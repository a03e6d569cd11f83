/*
 * Reads the title attributes from a document file through a DOM tree; a file that is absent,
 * unreadable or not well-formed XML gives an empty list.
 */
#include "widgets/dialogs/TextIdeaTitles.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>

namespace Orvan {
namespace OrvanUtil {

QStringList textIdeaTitles(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QStringList();
    QDomDocument document;
    if (!document.setContent(&file))
        return QStringList();
    QStringList titles;
    // The search covers all depths below the document, not just top-level elements.
    const QDomNodeList texts = document.elementsByTagName(QStringLiteral("Text"));
    titles.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        titles.append(texts.at(i).toElement().attribute(QStringLiteral("title")));
    return titles;
}

} // namespace OrvanUtil
} // namespace Orvan
