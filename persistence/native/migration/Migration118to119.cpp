#include "persistence/native/migration/MigrationSteps.h"

#include "core/Enums.h"
#include "document/styles/StyleBase.h"
#include "persistence/native/migration/MigrationDom.h"
#include "persistence/native/migration/MigrationStyleSet.h"
#include "richtext/TextForms.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

namespace Orvan {
namespace Persistence {

namespace {

// Imports the first element of the tag from a complete XML text and appends it to the parent.
void migrationAppendParsedElement(QDomDocument &document, QDomNode &parent, const QString &xml, const QString &tag)
{
    QDomDocument parsed;
    if (!parsed.setContent(xml))
        return;
    const QDomElement element = parsed.elementsByTagName(tag).item(0).toElement();
    if (element.isNull())
        return;
    parent.appendChild(document.importNode(element, true));
}

// The document reads styles only inside its "DocumentSettings" element, so the styles made
// from the variables go there, in the root element's element (made when missing); styles
// beside it would be lost on reading.
QDomNode migrationSettingsElement(QDomDocument &document)
{
    QDomElement root = document.elementsByTagName(QStringLiteral("Orvan")).item(0).toElement();
    if (root.isNull())
        return QDomNode();
    const QString tag = QStringLiteral("DocumentSettings");
    QDomElement settings = root.firstChildElement(tag);
    if (settings.isNull())
        settings = root.appendChild(document.createElement(tag)).toElement();
    return settings;
}

void migrationReadRootVariables(QDomElement &rootNode, MigrationStyleSet &styles)
{
    // From the last child to the first, so that of two variables of one name the earlier one
    // is applied last and decides.
    const QString variableTag = QStringLiteral("Variable");
    QDomNode child = rootNode.lastChild();
    while (!child.isNull()) {
        const QDomNode previous = child.previousSibling();
        if (child.isElement() && child.nodeName() == variableTag) {
            const QDomElement variable = child.toElement();
            if (applyMigrationSetting(styles, variable.attribute(QStringLiteral("name")),
                                      variable.attribute(QStringLiteral("value"))))
                rootNode.removeChild(child);
        }
        child = previous;
    }
}

} // namespace

bool appendStyleElement(QDomDocument &document, QDomNode &parent, const Document::StyleBase *style)
{
    if (!style)
        return false;
    migrationAppendParsedElement(document, parent, style->toXmlString(), style->elementName());
    return true;
}

bool appendPrintSettingsElement(QDomDocument &document, QDomNode &parent,
                                const Document::DocumentPrintSettings *settings)
{
    if (!settings)
        return false;
    migrationAppendParsedElement(document, parent, settings->toXmlString(), settings->elementName());
    return true;
}

Util::VersionId Convert118to119(QDomDocument &document)
{
    MigrationStyleSet styles;
    styles.document = &document;
    styles.target = migrationSettingsElement(document);

    const QString titleAttribute = QStringLiteral("title");
    const QVector<QDomElement> nodes = migrationElements(document, QStringLiteral("Node"));
    for (QDomElement node : nodes) {
        if (node.attribute(titleAttribute) == QLatin1String("root"))
            migrationReadRootVariables(node, styles);
    }

    const QString gridVisibility = Global::Enums::gridVisibilityToKey(
        styles.gridShown ? Global::Enums::GridVisibilityVisibleAlways : Global::Enums::GridVisibilityVisibleIn2D);
    // Older files keep the canvas as a "Canvas" element, so both tags carry the grid on.
    QVector<QDomElement> canvases = nodes;
    canvases += migrationElements(document, QStringLiteral("Canvas"));
    for (QDomElement node : canvases) {
        if (node.attribute(titleAttribute) != QLatin1String("canvas"))
            continue;
        node.setAttribute(QStringLiteral("gridvisibility"), gridVisibility);
        node.setAttribute(QStringLiteral("gridcolor"), UIUtil::colorToString(styles.gridColor));
        node.setAttribute(QStringLiteral("gridlinewidth"), UIUtil::intToString(styles.gridLineWidth));
        node.setAttribute(QStringLiteral("gridlinedistance"), UIUtil::intToString(styles.gridLineDistance));
    }

    appendStyleElement(document, styles.target, &styles.map);
    appendStyleElement(document, styles.target, &styles.textView);
    appendStyleElement(document, styles.target, &styles.toc);
    appendStyleElement(document, styles.target, &styles.webExport);
    appendStyleElement(document, styles.target, &styles.presentation);
    if (styles.print.isDirty())
        appendPrintSettingsElement(document, styles.target, &styles.print);
    return Util::VersionId(1, 19);
}

} // namespace Persistence
} // namespace Orvan
