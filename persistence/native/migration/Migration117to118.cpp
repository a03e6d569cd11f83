/*
 * Turns a 1.17 document tree into a 1.18 one in place. The variables of the node titled "document"
 * are read into a set of defaults, renamed, moved to the node titled "root" or removed, and then
 * the regrouped defaults are appended to the root as new variables. After that, numbers stored in
 * attributes of texts, links and canvases are replaced by key texts. Reading, moving and appending
 * must keep this order, since the move depends on the names and the removal list that reading
 * leaves behind.
 */
#include "persistence/native/migration/MigrationSteps.h"

#include "persistence/PersistenceLogging.h"
#include "persistence/native/migration/MigrationConverters.h"
#include "persistence/native/migration/MigrationDom.h"
#include "richtext/TextForms.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVector>

namespace Orvan {
namespace Persistence {

namespace {

// What one document node's variables say about the defaults regrouped in 1.18.
struct MigrationDocumentDefaults
{
    // Entries that no variable fills stay invalid colours, yet are written out with the others
    // once a single palette variable was seen.
    QVector<QColor> fillPalette = QVector<QColor>(16);
    QVector<QColor> linePalette = QVector<QColor>(16);
    // One entry for each heading number from 1 to 9, held at index 0 to 8.
    QVector<QColor> headingColors = QVector<QColor>(9);
    QVector<QFont> headingFonts = QVector<QFont>(9);
    QColor ideaFillColor;
    QColor ideaTextColor;
    QFont ideaFont;
    // Still the old number; it becomes a key text when the variable is written.
    int ideaFillStyle = 1;
    // The flags tell a default the file really stored from one that merely has its initial value
    // here. A default that was not seen is not written.
    bool fillPaletteSeen = false;
    bool linePaletteSeen = false;
    bool headingColorsSeen = false;
    bool headingFontsSeen = false;
    bool ideaFillColorSeen = false;
    bool ideaTextColorSeen = false;
    bool ideaFontSeen = false;
    bool ideaFillStyleSeen = false;
    // Names of the variables whose content is taken over by a regrouped one; the move deletes
    // these instead of carrying them to the root.
    QStringList removals;
};

// Palette and heading entries are numbered from 1 in the variable's name.
void migrationSetNumberedColor(QVector<QColor> &colours, const QString &name, const QString &value)
{
    // The number comes from the digits in the whole name: "defaultfillcolorpalette12" gives 12 and
    // sets index 11. A name without digits gives -1 and is ignored by the range check.
    const int number = digitsToInt(name);
    if (number >= 1 && number <= colours.size())
        colours[number - 1] = UIUtil::colorFromString(value);
}

// Sorts one variable into one of three treatments: renamed in place, renamed with its value also
// kept for the ideas, or collected into the defaults and listed for removal. A variable that
// matches no test is left as it is and simply moves to the root.
void migrationReadDocumentVariable(QDomElement &variable, MigrationDocumentDefaults &defaults)
{
    const QString nameAttribute = QStringLiteral("name");
    // Name and value are copied before anything is changed, so all tests below see the old name
    // and a rename cannot set off a later test.
    const QString name = variable.attribute(nameAttribute);
    const QString value = variable.attribute(QStringLiteral("value"));

    if (name == QLatin1String("arrowsize"))
        variable.setAttribute(nameAttribute, QStringLiteral("defaultlinkarrowsize"));
    // One old default becomes two: this variable lives on as the link default, and its value
    // returns later as "defaultideafillcolor". Font and text colour are split in the same way.
    if (name == QLatin1String("defaultfillcolor")) {
        variable.setAttribute(nameAttribute, QStringLiteral("defaultlinkfillcolor"));
        defaults.ideaFillColor = UIUtil::colorFromString(value);
        defaults.ideaFillColorSeen = true;
    }
    // Unlike the colour, the fill style has no link counterpart, so the variable is removed and
    // comes back only as "defaultideafillstyle".
    if (name == QLatin1String("defaultfillstyle")) {
        defaults.ideaFillStyle = value.toInt();
        defaults.ideaFillStyleSeen = true;
        defaults.removals.append(name);
    }
    if (name == QLatin1String("defaultfont")) {
        variable.setAttribute(nameAttribute, QStringLiteral("defaultlinkfont"));
        defaults.ideaFont = UIUtil::fontFromString(value);
        defaults.ideaFontSeen = true;
    }
    if (name == QLatin1String("defaulttextcolor")) {
        variable.setAttribute(nameAttribute, QStringLiteral("defaultlinktextcolor"));
        defaults.ideaTextColor = UIUtil::colorFromString(value);
        defaults.ideaTextColorSeen = true;
    }
    if (name == QLatin1String("defaultlinewidth"))
        variable.setAttribute(nameAttribute, QStringLiteral("defaultlinklinewidth"));
    if (name == QLatin1String("defaultlinecolor"))
        variable.setAttribute(nameAttribute, QStringLiteral("defaultlinklinecolor"));
    // Up to 16 numbered variables are folded into one. The name is listed for removal even when
    // its number is out of range and its value is not used.
    if (name.contains(QLatin1String("defaultfillcolorpalette"))) {
        migrationSetNumberedColor(defaults.fillPalette, name, value);
        defaults.fillPaletteSeen = true;
        defaults.removals.append(name);
    }
    if (name.contains(QLatin1String("defaultlinecolorpalette"))) {
        migrationSetNumberedColor(defaults.linePalette, name, value);
        defaults.linePaletteSeen = true;
        defaults.removals.append(name);
    }
    // Every variable with this text in its name is removed, including one that names neither a
    // colour nor a font.
    if (name.contains(QLatin1String("textviewheading"))) {
        defaults.removals.append(name);
        if (name.contains(QLatin1String("color"))) {
            migrationSetNumberedColor(defaults.headingColors, name, value);
            defaults.headingColorsSeen = true;
        }
        if (name.contains(QLatin1String("font"))) {
            const int number = digitsToInt(name);
            // Heading number 1 goes to index 0 and 9 to index 8; other numbers are ignored.
            if (number >= 1 && number <= defaults.headingFonts.size())
                defaults.headingFonts[number - 1] = UIUtil::fontFromString(value);
            defaults.headingFontsSeen = true;
        }
    }
}

// Moves the document node's variables to the root node and removes those regrouped. One
// walk from the last child: a variable that can be neither moved nor removed stays, so the
// walk cannot repeat forever.
void migrationMoveDocumentVariables(QDomElement &documentNode, QDomNode &rootNode, const QStringList &removals)
{
    const QString variableTag = QStringLiteral("Variable");
    QDomNode child = documentNode.lastChild();
    while (!child.isNull()) {
        // Fetched before the child leaves this node, because afterwards its siblings are those of
        // its new parent.
        QDomNode previous = child.previousSibling();
        if (child.isElement() && child.nodeName() == variableTag) {
            const QString name = child.toElement().attribute(QStringLiteral("name"));
            // Renamed variables carry their new names by now, so they do not match the list and
            // are moved.
            if (removals.contains(name)) {
                if (documentNode.removeChild(child).isNull())
                    qCWarning(lcPersistence, "Convert117to118() failed to remove node %s", name.toLocal8Bit().constData());
            } else if (!rootNode.isNull()) {
                // Appending a node that already has a parent moves it rather than copying it. As
                // the walk runs backwards, variables a, b, c arrive in the root as c, b, a.
                // Without a root node they stay where they are.
                rootNode.appendChild(child);
            }
        }
        child = previous;
    }
}

// Handles one document node from start to end, with defaults of its own. If there is no root node
// yet, the new variables cannot be inserted and each one is logged instead.
void migrationRegroupDocumentNode(QDomDocument &document, QDomElement &documentNode, QDomNode &rootNode)
{
    MigrationDocumentDefaults defaults;
    // Reading changes only attributes, never the list of children, so stepping from sibling to
    // sibling stays valid.
    for (QDomElement variable = documentNode.firstChildElement(QStringLiteral("Variable")); !variable.isNull();
         variable = variable.nextSiblingElement(QStringLiteral("Variable")))
        migrationReadDocumentVariable(variable, defaults);

    migrationMoveDocumentVariables(documentNode, rootNode, defaults.removals);

    const QString type = QStringLiteral("String");
    // The whole palette goes into a single variable, whose name has no number at the end.
    if (defaults.fillPaletteSeen)
        appendVariableElement(document, rootNode, QStringLiteral("defaultfillcolorpalette"), type,
                              UIUtil::colorVectorToString(defaults.fillPalette));
    if (defaults.linePaletteSeen)
        appendVariableElement(document, rootNode, QStringLiteral("defaultlinecolorpalette"), type,
                              UIUtil::colorVectorToString(defaults.linePalette));
    if (defaults.headingColorsSeen)
        appendVariableElement(document, rootNode, QStringLiteral("textviewheadingcolor"), type,
                              UIUtil::colorVectorToString(defaults.headingColors));
    if (defaults.headingFontsSeen)
        appendVariableElement(document, rootNode, QStringLiteral("textviewheadingfont"), type,
                              UIUtil::fontListToString(defaults.headingFonts.toList()));
    if (defaults.ideaFillColorSeen)
        appendVariableElement(document, rootNode, QStringLiteral("defaultideafillcolor"), type,
                              UIUtil::colorToString(defaults.ideaFillColor));
    if (defaults.ideaFontSeen)
        appendVariableElement(document, rootNode, QStringLiteral("defaultideafont"), type,
                              UIUtil::fontToString(defaults.ideaFont));
    if (defaults.ideaTextColorSeen)
        appendVariableElement(document, rootNode, QStringLiteral("defaultideatextcolor"), type,
                              UIUtil::colorToString(defaults.ideaTextColor));
    if (defaults.ideaFillStyleSeen)
        appendVariableElement(document, rootNode, QStringLiteral("defaultideafillstyle"), type,
                              legacyFillStyleKey(defaults.ideaFillStyle));
    // Written whether or not the file had any related variable, with the key for the old location
    // 0.
    appendVariableElement(document, rootNode, QStringLiteral("defaultideatitlealignment"), type,
                          legacyTitleLocationKey(0));
}

void migrationConvertNumbers(QDomDocument &document, const QStringList &tags,
                             const QList<QPair<QString, QString (*)(int)>> &attributes)
{
    for (const QString &tag : tags) {
        for (QDomElement element : migrationElements(document, tag)) {
            // The attribute is set even where it was missing: missing text reads as 0, so an
            // absent "fillstyle" becomes the key for no fill. Key text that is not a number would
            // also read as 0, so the conversion must not run twice over the same attribute.
            for (const auto &attribute : attributes)
                element.setAttribute(attribute.first, attribute.second(element.attribute(attribute.first).toInt()));
        }
    }
}

} // namespace

// Builds a variable element and hangs it at the end of the parent. A failure is only logged, and
// the caller is not told.
void appendVariableElement(QDomDocument &document, QDomNode &parent, const QString &name, const QString &type,
                           const QString &value)
{
    QDomElement variable = document.createElement(QStringLiteral("Variable"));
    variable.setAttribute(QStringLiteral("name"), name);
    variable.setAttribute(QStringLiteral("type"), type);
    variable.setAttribute(QStringLiteral("value"), value);
    // The null test comes first, so nothing is appended to a null parent.
    if (parent.isNull() || parent.appendChild(variable).isNull())
        qCWarning(lcPersistence, "Convert117to118() failed to insert node %s", name.toLocal8Bit().constData());
}

Util::VersionId Convert117to118(QDomDocument &document)
{
    // Stays null until a node titled "root" has been met. The document node is regrouped with
    // whatever is set at that moment, so the root has to come before it in the list.
    QDomNode rootNode;
    const QString titleAttribute = QStringLiteral("title");
    for (QDomElement node : migrationElements(document, QStringLiteral("Node"))) {
        const QString title = node.attribute(titleAttribute);
        if (title == QLatin1String("root"))
            rootNode = node;
        else if (title == QLatin1String("document"))
            migrationRegroupDocumentNode(document, node, rootNode);
    }

    using Converter = QString (*)(int);
    // Each attribute is paired with the converter for its own old enumeration, since the same
    // number means something different in each.
    migrationConvertNumbers(document,
                            {QStringLiteral("Text"), QStringLiteral("Hyperlink"), QStringLiteral("Bib"),
                             QStringLiteral("BibRef"), QStringLiteral("TOC")},
                            {qMakePair(QStringLiteral("fillstyle"), Converter(&legacyFillStyleKey)),
                             qMakePair(QStringLiteral("titlelocation"), Converter(&legacyTitleLocationKey)),
                             qMakePair(QStringLiteral("subtreestyle"), Converter(&legacySubtreeLayoutKey)),
                             qMakePair(QStringLiteral("orientation"), Converter(&legacyOrientationKey))});
    // "linestyle" is the name the 1.14 step gave to the older attribute "style".
    migrationConvertNumbers(document, {QStringLiteral("Link")},
                            {qMakePair(QStringLiteral("direction"), Converter(&legacyDirectionKey)),
                             qMakePair(QStringLiteral("arrowstyle"), Converter(&legacyArrowStyleKey)),
                             qMakePair(QStringLiteral("linestyle"), Converter(&legacyLineStyleKey))});
    migrationConvertNumbers(document, {QStringLiteral("Canvas")},
                            {qMakePair(QStringLiteral("alignment"), Converter(&legacyImageAlignmentKey))});
    // The caller stamps this version on the document and uses it to find the next step.
    return Util::VersionId(1, 18);
}

} // namespace Persistence
} // namespace Orvan
