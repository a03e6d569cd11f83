/*
 * Rewrites an Orvan document's DOM in place, one format version per function, up to version 1.17.
 * Each step expects the document as the step before it left it and returns the version it has
 * reached, so the order matters: 1.7 to 1.8 renames Image elements to Shape, and 1.9 to 1.10 packs
 * the font attributes of links and texts into one. Old ids become UUIDs through a single function
 * that depends on nothing but their text, which is what keeps references between elements intact.
 */
#include "persistence/native/migration/MigrationSteps.h"

#include "persistence/native/migration/MigrationDom.h"
#include "richtext/TextForms.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QMatrix>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <cmath>

// The steps from 1.0 to 1.15, except 1.13 to 1.14, which has a file of its own.
namespace Orvan {
namespace Persistence {

namespace {

// Empties the name only where it equals oldName exactly, so names given by users stay. An element
// without the attribute does not match and is not given one. The loop variable is a copy of a
// QDomElement, but it refers to the same node, so the edit lands in the document.
void migrationClearName(const QDomDocument &document, const QString &tag, const QString &oldName)
{
    const QString nameAttribute = QStringLiteral("name");
    for (QDomElement element : migrationElements(document, tag)) {
        if (element.attribute(nameAttribute) == oldName)
            element.setAttribute(nameAttribute, QString());
    }
}

// The first child element of the parent whose attribute has the value; null when none.
QDomElement migrationChildWithAttribute(const QDomNode &parent, const QString &attribute, const QString &value)
{
    // Looks at direct children only. A null parent has a null first child, so the loop is skipped
    // and lookups can be chained without a check between them.
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.attribute(attribute) == value)
            return child;
    }
    return QDomElement();
}

// Reads up to maxDigits hexadecimal digits after optional blanks, as scanf's "%x" with a
// width does; false when no digit is there.
bool migrationScanHex(const QByteArray &text, int &pos, int maxDigits, quint32 &value)
{
    while (pos < text.size() && (text.at(pos) == ' ' || text.at(pos) == '\t' || text.at(pos) == '\n'))
        ++pos;
    // Worked through for "1a-" with maxDigits 4: result becomes 1, then 0x1a, then the "-" ends
    // the loop with two digits read and pos on the "-". With at most 8 digits the shifts stay
    // within 32 bits.
    quint32 result = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits) {
        const int digit = UIUtil::hexDigitValue(QLatin1Char(text.at(pos)));
        if (digit < 0)
            break;
        result = (result << 4) | quint32(digit);
        ++digits;
        ++pos;
    }
    // On failure value keeps what the caller put there, though pos may have moved past blanks.
    if (digits == 0)
        return false;
    value = result;
    return true;
}

// Replaces one id and notes the old and the new text at the same index of the two lists.
// Convert14to15 relies on that pairing when it rewrites ids inside rich text.
void migrationConvertIdAttribute(QDomElement &element, const QString &attribute, QStringList &oldIds,
                                 QStringList &newIds)
{
    if (!element.hasAttribute(attribute))
        return;
    const QString oldId = element.attribute(attribute);
    const QString newId = uuidFromLegacyId(oldId).toString();
    oldIds.append(oldId);
    newIds.append(newId);
    element.setAttribute(attribute, newId);
}

// A number outside 0 to 5 becomes "text", so 6 and -1 both do. Text that is not a number arrives
// from toInt() as 0 and comes out as "circle".
QString migrationShapeName(int shapeNumber)
{
    switch (shapeNumber) {
    case 0:
        return QStringLiteral("circle");
    case 1:
        return QStringLiteral("ellipse");
    case 2:
        return QStringLiteral("rectangle");
    case 3:
        return QStringLiteral("square");
    case 4:
        return QStringLiteral("diamond");
    case 5:
        return QStringLiteral("image");
    default:
        return QStringLiteral("text");
    }
}

} // namespace

// The same old id gives the same UUID wherever it is met, so references keep matching without a
// lookup table. Fields are read in order; the first one that fails ends the reading and the rest
// stay 0. For example, "0000000a-0001-0002-03040506" gives {0000000a-0001-0002-0304-050600000000}.
QUuid uuidFromLegacyId(const QString &text)
{
    const QByteArray latin1 = text.toLatin1();
    // Field widths in hexadecimal digits; a "-" stands between the first four fields.
    const int widths[] = {8, 4, 4, 2, 2, 2, 2};
    quint32 fields[7] = {0, 0, 0, 0, 0, 0, 0};
    int pos = 0;
    for (int i = 0; i < 7; ++i) {
        if (i >= 1 && i <= 3) {
            if (pos >= latin1.size() || latin1.at(pos) != '-')
                break;
            ++pos;
        }
        if (!migrationScanHex(latin1, pos, widths[i], fields[i]))
            break;
    }
    // The casts lose nothing: four hexadecimal digits fit a ushort and two fit a uchar. Only seven
    // fields are read, so the last four bytes are always 0.
    return QUuid(fields[0], ushort(fields[1]), ushort(fields[2]), uchar(fields[3]), uchar(fields[4]),
                 uchar(fields[5]), uchar(fields[6]), 0, 0, 0, 0);
}

// Reads all four old attributes before removing them, as the font is built from their values. The
// point size is cut to a whole number, so "12.9" gives 12. The font attribute is written even when
// the old ones are missing.
void convertFontAttributes(QDomElement &element)
{
    const QString family = element.attribute(QStringLiteral("family"));
    const int pointSize = int(element.attribute(QStringLiteral("pointsize")).toFloat());
    const int weight = element.attribute(QStringLiteral("weight")).toInt();
    const bool italic = element.attribute(QStringLiteral("italic")).toInt() == 1;
    const QFont font(family, pointSize, weight, italic);
    element.removeAttribute(QStringLiteral("family"));
    element.removeAttribute(QStringLiteral("pointsize"));
    element.removeAttribute(QStringLiteral("weight"));
    element.removeAttribute(QStringLiteral("italic"));
    element.setAttribute(QStringLiteral("font"), UIUtil::fontToEscapedString(font));
}

Util::VersionId Convert10to11(QDomDocument &document)
{
    migrationClearName(document, QStringLiteral("Link"), QStringLiteral("link"));

    QDomElement orvan;
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement() && node.nodeName() == QLatin1String("Orvan")) {
            orvan = node.toElement();
            break;
        }
    }
    const QString nameAttribute = QStringLiteral("name");
    // If Orvan, root or defaults is missing, the lookups from there on yield null elements, and
    // the check on defaultText then leaves the texts as they are.
    const QDomElement root = migrationChildWithAttribute(orvan, nameAttribute, QStringLiteral("root"));
    const QDomElement defaults = migrationChildWithAttribute(root, nameAttribute, QStringLiteral("defaults"));
    QDomElement defaultText = defaults.firstChildElement(QStringLiteral("Text"));
    if (!defaultText.isNull() && defaultText.hasAttribute(QStringLiteral("height"))
        && defaultText.hasAttribute(QStringLiteral("width")))
        defaultText.setAttribute(QStringLiteral("width"), QStringLiteral("0"));
    return Util::VersionId(1, 1);
}

Util::VersionId Convert11to12(QDomDocument &document)
{
    migrationClearName(document, QStringLiteral("Link"), QStringLiteral("link"));
    migrationClearName(document, QStringLiteral("Text"), QStringLiteral("text"));
    return Util::VersionId(1, 2);
}

// Joins the scheme in urltype and the rest in url. For "http" the "//" is added when url does not
// start with it; other types get the colon alone. An empty url stays empty instead of turning into
// a bare scheme.
Util::VersionId Convert12to13(QDomDocument &document)
{
    const QString urlAttribute = QStringLiteral("url");
    for (QDomElement text : migrationElements(document, QStringLiteral("Text"))) {
        const QString url = text.attribute(urlAttribute);
        const QString urlType = text.attribute(QStringLiteral("urltype"));
        QString full = urlType + QLatin1Char(':');
        if (urlType == QLatin1String("http") && !url.startsWith(QLatin1String("//")))
            full += QLatin1String("//");
        full += url;
        const QUrl converted = url.isEmpty() ? QUrl() : QUrl(full, QUrl::TolerantMode);
        text.removeAttribute(QStringLiteral("urltype"));
        if (text.hasAttribute(urlAttribute))
            text.setAttribute(urlAttribute, converted.toString());
    }
    return Util::VersionId(1, 3);
}

Util::VersionId Convert13to14(QDomDocument &document)
{
    const QString styleAttribute = QStringLiteral("style");
    for (QDomElement link : migrationElements(document, QStringLiteral("Link"))) {
        // The old style is discarded whatever it was, but a link without the attribute does not
        // gain one.
        if (link.hasAttribute(styleAttribute))
            link.setAttribute(styleAttribute, QStringLiteral("0"));
    }
    return Util::VersionId(1, 4);
}

// Works in two passes whose order matters: the first converts ids in attributes and records each
// pair, the second puts the new ids into rich text. The second needs the complete lists, since the
// pairs come from elements all over the document.
Util::VersionId Convert14to15(QDomDocument &document)
{
    QStringList oldIds;
    QStringList newIds;
    const QStringList tags = QStringLiteral("Node,Image,Text,Camera,Canvas,Link").split(QLatin1Char(','));
    const QString neighboursAttribute = QStringLiteral("neighbours");
    for (const QString &tag : tags) {
        for (QDomElement element : migrationElements(document, tag)) {
            migrationConvertIdAttribute(element, QStringLiteral("id"), oldIds, newIds);
            migrationConvertIdAttribute(element, QStringLiteral("imagenodeid"), oldIds, newIds);
            if (element.hasAttribute(neighboursAttribute)) {
                // These ids are converted without being recorded. They come out equal to the id on
                // the element they name, whichever of the two is reached first.
                QStringList parts = element.attribute(neighboursAttribute).split(QLatin1Char(','), Qt::SkipEmptyParts);
                for (QString &part : parts)
                    part = uuidFromLegacyId(part).toString();
                element.setAttribute(neighboursAttribute, parts.join(QLatin1Char(',')));
            }
        }
    }

    for (const QDomElement &richText : migrationElements(document, QStringLiteral("RTFText"))) {
        // Only a CDATA section that is the very first child is rewritten; other rich text is left
        // alone.
        QDomNode first = richText.firstChild();
        if (first.isNull() || !first.isCDATASection())
            continue;
        QDomCDATASection section = first.toCDATASection();
        QString text = section.data();
        for (int i = 0; i < oldIds.size(); ++i)
            text.replace(oldIds.at(i), newIds.at(i));
        section.setData(text);
    }
    return Util::VersionId(1, 5);
}

// Changes no content and only moves the version on, as do the other steps whose parameter has no
// name.
Util::VersionId Convert15to16(QDomDocument &)
{
    return Util::VersionId(1, 6);
}

Util::VersionId Convert16to17(QDomDocument &)
{
    return Util::VersionId(1, 7);
}

Util::VersionId Convert17to18(QDomDocument &document)
{
    const QString shapeIdAttribute = QStringLiteral("shapeid");
    const QString imageNodeIdAttribute = QStringLiteral("imagenodeid");
    for (QDomElement text : migrationElements(document, QStringLiteral("Text"))) {
        if (text.hasAttribute(shapeIdAttribute))
            text.setAttribute(shapeIdAttribute, migrationShapeName(text.attribute(shapeIdAttribute).toInt()));
        // Tests the name written just above, not the old number. With shapeid "5" the shape is
        // "image" and the image id is carried over to shapenodeid; with "2" it is "rectangle" and
        // shapenodeid ends up empty.
        if (text.attribute(shapeIdAttribute) != QLatin1String("image"))
            text.setAttribute(imageNodeIdAttribute, QString());
        else
            text.setAttribute(QStringLiteral("textlocation"), QStringLiteral("1"));
        const QString imageNode = text.attribute(imageNodeIdAttribute);
        text.removeAttribute(imageNodeIdAttribute);
        text.setAttribute(QStringLiteral("shapenodeid"), imageNode);
    }

    // Each round renames every Image it finds and makes none, so the rounds end.
    const QString imageTag = QStringLiteral("Image");
    for (QVector<QDomElement> images = migrationElements(document, imageTag); !images.isEmpty();
         images = migrationElements(document, imageTag)) {
        for (QDomElement shape : images) {
            shape.setTagName(QStringLiteral("Shape"));
            const QString name = shape.attribute(QStringLiteral("name"));
            shape.setAttribute(QStringLiteral("name"), QString());
            QDomElement shapeImage = document.createElement(QStringLiteral("ShapeImage"));
            shapeImage.setAttribute(QStringLiteral("name"), QStringLiteral("image - %1").arg(name));
            while (!shape.lastChild().isNull())
                shapeImage.appendChild(shape.lastChild());
            // Added only after the children have moved. Were it in the shape earlier, it would
            // itself be the last child that the loop tries to move.
            shape.appendChild(shapeImage);
        }
    }
    return Util::VersionId(1, 8);
}

Util::VersionId Convert18to19(QDomDocument &)
{
    return Util::VersionId(1, 9);
}

Util::VersionId Convert19to110(QDomDocument &document)
{
    for (QDomElement link : migrationElements(document, QStringLiteral("Link")))
        convertFontAttributes(link);
    for (QDomElement text : migrationElements(document, QStringLiteral("Text")))
        convertFontAttributes(text);
    return Util::VersionId(1, 10);
}

Util::VersionId Convert110to111(QDomDocument &document)
{
    const QString matrixAttribute = QStringLiteral("matrix");
    for (QDomElement text : migrationElements(document, QStringLiteral("Text"))) {
        const double height = text.attribute(QStringLiteral("height")).toInt();
        const double width = text.attribute(QStringLiteral("width")).toInt();
        // A missing or empty size would scale the idea to nothing: keep its matrix then.
        if (width * height > 0) {
            // One factor serves both directions: width 100 and height 4 give sqrt(400) = 20.
            // Scaling this way multiplies the matrix's scale part and leaves its translation
            // alone.
            const double scale = std::sqrt(width * height);
            QMatrix matrix = UIUtil::matrixFromString(text.attribute(matrixAttribute));
            matrix.scale(scale, scale);
            text.setAttribute(matrixAttribute, UIUtil::matrixToString(matrix));
        }
        text.removeAttribute(QStringLiteral("height"));
        text.removeAttribute(QStringLiteral("width"));
        text.removeAttribute(QStringLiteral("scale"));
    }
    return Util::VersionId(1, 11);
}

Util::VersionId Convert111to112(QDomDocument &)
{
    return Util::VersionId(1, 12);
}

Util::VersionId Convert112to113(QDomDocument &)
{
    return Util::VersionId(1, 13);
}

// A canvas without width or height still gets a size, with 0 for the missing number.
Util::VersionId Convert114to115(QDomDocument &document)
{
    for (QDomElement canvas : migrationElements(document, QStringLiteral("Canvas"))) {
        const int width = canvas.attribute(QStringLiteral("width")).toInt();
        const int height = canvas.attribute(QStringLiteral("height")).toInt();
        canvas.removeAttribute(QStringLiteral("width"));
        canvas.removeAttribute(QStringLiteral("height"));
        canvas.setAttribute(QStringLiteral("size"), UIUtil::sizeToString(QSize(width, height)));
    }
    return Util::VersionId(1, 15);
}

Util::VersionId Convert115to116(QDomDocument &)
{
    return Util::VersionId(1, 16);
}

Util::VersionId Convert116to117(QDomDocument &)
{
    return Util::VersionId(1, 17);
}

} // namespace Persistence
} // namespace Orvan
