/*
 * Turns a 1.13 document tree into a 1.14 one in place, chiefly by renaming attributes and default
 * variables. Cameras, links and variables come first, then the general change from "name" to
 * "title", and last the division of texts into plain texts and hyperlinks. That division has to
 * stay last, because the steps before it look for hyperlinks under their old tag "Text".
 */
#include "persistence/native/migration/MigrationSteps.h"

#include "persistence/native/migration/MigrationDom.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

namespace Orvan {
namespace Persistence {

namespace {

// The new name of a document default variable renamed in 1.14; empty when it keeps its name.
QString migrationRenamedVariable(const QString &name)
{
    // Whole names are compared, so "defaultlinkcolorpalette7" does not match "defaultlinkcolor"
    // and goes on to the palette table.
    static const struct
    {
        const char *oldName;
        const char *newName;
    } renamings[] = {
        {"defaultideafillcolor", "defaultfillcolor"}, {"defaultideafont", "defaultfont"},
        {"defaultideatextcolor", "defaulttextcolor"}, {"defaultlinkcolor", "defaultlinecolor"},
        {"defaultlinkwidth", "defaultlinewidth"},
    };
    for (const auto &row : renamings) {
        if (name == QLatin1String(row.oldName))
            return QLatin1String(row.newName);
    }
    // Palette entries are numbered 0 to 15, without leading zeros.
    static const struct
    {
        const char *oldPrefix;
        const char *newPrefix;
    } palettes[] = {
        {"defaultideafillcolorpalette", "defaultfillcolorpalette"},
        {"defaultlinkcolorpalette", "defaultlinecolorpalette"},
    };
    for (const auto &palette : palettes) {
        for (int i = 0; i < 16; ++i) {
            // For example "defaultlinkcolorpalette7" matches at i = 7 and becomes
            // "defaultlinecolorpalette7", while a number of 16 matches nothing and the variable
            // keeps its name.
            if (name == QLatin1String(palette.oldPrefix) + QString::number(i))
                return QLatin1String(palette.newPrefix) + QString::number(i);
        }
    }
    return QString();
}

void migrationRenameAttribute(QDomElement &element, const QString &oldName, const QString &newName)
{
    // The value is read before the attribute is removed. An element without the old attribute
    // still gets the new one, with an empty value.
    const QString value = element.attribute(oldName);
    element.removeAttribute(oldName);
    element.setAttribute(newName, value);
}

} // namespace

Util::VersionId Convert113to114(QDomDocument &document)
{
    const QStringList origin = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    for (QDomElement camera : migrationElements(document, QStringLiteral("Camera"))) {
        for (const QString &axis : origin) {
            // A missing attribute, or text that is no whole number, reads as 0. The old x, y and z
            // stay in place beside the new xorg, yorg and zorg.
            const int position = camera.attribute(axis).toInt();
            const QString newName = axis + QLatin1String("org");
            camera.removeAttribute(newName);
            camera.setAttribute(newName, QStringLiteral("%1").arg(double(position), 0, 'g', -1));
        }
    }

    for (QDomElement link : migrationElements(document, QStringLiteral("Link"))) {
        const int priority = link.attribute(QStringLiteral("priority")).toInt();
        migrationRenameAttribute(link, QStringLiteral("color"), QStringLiteral("linecolor"));
        migrationRenameAttribute(link, QStringLiteral("width"), QStringLiteral("linewidth"));
        migrationRenameAttribute(link, QStringLiteral("style"), QStringLiteral("linestyle"));
        // Derived from the priority, which is itself kept: 0 or a missing priority gives 0, any
        // other number gives 1.
        link.setAttribute(QStringLiteral("isref"), priority != 0 ? 1 : 0);
    }

    const QString nameAttribute = QStringLiteral("name");
    for (QDomElement variable : migrationElements(document, QStringLiteral("Variable"))) {
        const QString newName = migrationRenamedVariable(variable.attribute(nameAttribute));
        // An empty answer means that the variable was not renamed, so its name must not be
        // overwritten.
        if (!newName.isEmpty())
            variable.setAttribute(nameAttribute, newName);
    }

    // "Variable" is not in this list: variables go on being identified by "name", which the later
    // steps rely on.
    const QStringList titled = {QStringLiteral("Node"),   QStringLiteral("Shape"), QStringLiteral("Text"),
                                QStringLiteral("Camera"), QStringLiteral("Link"),  QStringLiteral("Canvas")};
    for (const QString &tag : titled) {
        for (QDomElement element : migrationElements(document, tag))
            migrationRenameAttribute(element, nameAttribute, QStringLiteral("title"));
    }

    for (QDomElement text : migrationElements(document, QStringLiteral("Text")))
        migrationRenameAttribute(text, QStringLiteral("textlocation"), QStringLiteral("titlelocation"));

    const QString isUrlAttribute = QStringLiteral("isurl");
    for (QDomElement text : migrationElements(document, QStringLiteral("Text"))) {
        // The flag decides which of the two attributes survives: a hyperlink loses "text", a plain
        // text loses "url". Any value but "1", a missing flag included, counts as plain text.
        if (text.attribute(isUrlAttribute) == QLatin1String("1")) {
            text.setTagName(QStringLiteral("Hyperlink"));
            text.removeAttribute(QStringLiteral("text"));
        } else {
            text.removeAttribute(QStringLiteral("url"));
        }
        // The tag now carries what the flag said, so it is dropped from both kinds.
        text.removeAttribute(isUrlAttribute);
    }
    return Util::VersionId(1, 14);
}

} // namespace Persistence
} // namespace Orvan
