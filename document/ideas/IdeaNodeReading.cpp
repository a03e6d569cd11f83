/*
 * Turns a saved idea element into the fields of an IdeaNode and later repairs the identities it
 * refers to. readXML takes the base class part first, then the attributes, then hands each child
 * element to readContentElement; an attribute that is absent leaves its field as it was. Values
 * that exist per layer come either from lists or, failing those, from single attributes that fill
 * layer 0. postLoad runs on the fields read here and swaps mapped identities in the shape node
 * reference, the body's links and the address fragment.
 */
#include "document/ideas/IdeaNode.h"

#include "core/Enums.h"
#include "document/DocumentLogging.h"
#include "document/model/ReadAttribute.h"
#include "references/model/BibUtils.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextForms.h"
#include "tables/model/Table.h"

#include <QDomElement>
#include <QVector3D>

#include <cmath>

namespace Orvan {
namespace Document {

namespace {
// The text "nan" that old files hold for a number counts as 0; so does any other value
// that is no finite number, which would otherwise put an idea nowhere on the map.
double readNumber(const QString &text)
{
    const double value = UIUtil::doubleFromString(text);
    return std::isfinite(value) ? value : 0.0;
}

// The same rule as readNumber for the components of a QVector3D, which are floats already. An
// entry (12, nan, 3) becomes (12, 0, 3) instead of being dropped, so the entries after it keep
// their place in the list and with it their layer.
float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// The content of an element: its CDATA section, else its text, so that content written
// without a CDATA section is not lost.
QString readContentText(const QDomElement &element)
{
    // Only the first child decides. An element that starts with white space before its CDATA
    // section takes the second way, where text() joins the plain text and the section. An empty
    // element has a null first child, which is no CDATA section, and gives an empty text.
    if (element.firstChild().isCDATASection())
        return keptFromTree(UIUtil::domNodeText(element));
    return keptFromTree(element.text());
}

// Whether the 36 characters from 'at' are an identity as the writer spells it without
// braces: lower-case hexadecimal digits in groups of 8-4-4-4-12.
bool isLowerUuidTextAt(const QString &text, int at)
{
    constexpr int UuidTextLength = 36;
    // Keeps text.at() below inside the string: in a text of 40 characters the last start that
    // passes is 4, since 4 + 36 = 40.
    if (at + UuidTextLength > text.size())
        return false;
    for (int i = 0; i < UuidTextLength; ++i) {
        const QChar c = text.at(at + i);
        // The hyphens follow from the group lengths: 8 digits, then offsets 8, 13, 18 and 23 with
        // four digits between them, and the last 12 digits fill offsets 24 to 35.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != QLatin1Char('-'))
                return false;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                     || (c >= QLatin1Char('a') && c <= QLatin1Char('f')))) {
            return false;
        }
    }
    return true;
}

// Reads the per-layer lists; true when any was present.
bool readLayerLists(IdeaNode &idea, const AttributeSource &attributes)
{
    // One list that is present is enough to make readXML pass over its block of single values,
    // even if the text of that list yields no entries. Layers whose list is absent are then not
    // filled from the single attribute of the same name.
    bool seen = false;
    QString value;
    if (attributes.read(NodeAttribute::XyzList, value)) {
        QVector<IdeaNode::Xyz> positions;
        for (const QVector3D &v : UIUtil::vector3DVectorFromString(value))
            positions.append({finiteOrZero(v.x()), finiteOrZero(v.y()), finiteOrZero(v.z())});
        idea.setXyzList(positions);
        seen = true;
    }
    if (attributes.read(NodeAttribute::IsCentralList, value)) {
        idea.setIsCentralList(UIUtil::boolVectorFromString(value));
        seen = true;
    }
    if (attributes.read(NodeAttribute::PriorityList, value)) {
        idea.setPriorityList(UIUtil::intVectorFromString(value));
        seen = true;
    }
    if (attributes.read(NodeAttribute::LevelList, value)) {
        idea.setLevelList(UIUtil::intVectorFromString(value));
        seen = true;
    }
    if (attributes.read(NodeAttribute::OrientationList, value)) {
        idea.setOrientationList(Global::Enums::orientationListFromString(value));
        seen = true;
    }
    if (attributes.read(NodeAttribute::ShowTitleInTextViewList, value)) {
        idea.setShowTitleInTextViewList(UIUtil::boolVectorFromString(value));
        seen = true;
    }
    if (attributes.read(NodeAttribute::SubtreeStyleList, value)) {
        idea.setSubtreeLayoutList(Global::Enums::subtreeLayoutListFromString(value));
        seen = true;
    }
    if (attributes.read(NodeAttribute::RequiredWordCountList, value)) {
        idea.setRequiredWordCountList(UIUtil::intVectorFromString(value));
        seen = true;
    }
    return seen;
}

// A field value as a "reffield" element holds it: the element's text for a complex value,
// else the "value" attribute converted to the named type. A type name that names no type
// keeps the text.
QVariant readRefFieldValue(const QDomElement &element)
{
    const QString type = element.attribute(QStringLiteral("type"));
    // The type name is compared in lower case, so its spelling in the file may vary. A complex
    // value is left as text here, with no conversion.
    if (type.toLower() == QLatin1String("complexvariant"))
        return QVariant(readContentText(element));
    QVariant value(keptFromTree(element.attribute(QStringLiteral("value"))));
    const int typeId = UIUtil::variantTypeFromName(type);
    // An unknown type is kept away from convert(), which would lose the text, and a string needs
    // no conversion. With a type name that stands for int, the text "12" becomes the number 12.
    if (typeId != QMetaType::UnknownType && typeId != QMetaType::QString)
        value.convert(typeId);
    return value;
}
} // namespace

void IdeaNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                       bool merging)
{
    DrawableNode::readXML(element, ids, option1, option2, merging);

    const QDomElement e = element.toElement();
    const AttributeSource attributes(e);
    // The lists are looked at only with option2. Without it they are passed over even when
    // present, and the single attributes below supply layer 0.
    const bool perLayer = option2 && readLayerLists(*this, attributes);
    QString value;
    if (!perLayer) {
        if (attributes.read(NodeAttribute::IsCentralIdea, value))
            setIsCentral_p(0, UIUtil::boolFromString(value), false);
        // An empty text is no key, so the layout the idea already has stays. The other values that
        // are converted from a key with this guard follow the same rule.
        if (attributes.read(NodeAttribute::SubtreeStyle, value) && !value.isEmpty())
            setSubtreeLayout_p(0, Global::Enums::subtreeLayoutFromKey(value));
        if (attributes.read(NodeAttribute::RequiredWordCount, value))
            setRequiredWordCount_p(0, UIUtil::intFromString(value));
        // The position is set only when both coordinates are given.
        QString y;
        // Each coordinate goes through readNumber on its own, so x "nan" with y "5" gives the
        // position (0, 5) and the pair still counts as given.
        if (attributes.read(NodeAttribute::X, value) && attributes.read(NodeAttribute::Y, y))
            setPosition_p(0, UIUtil::Vec2D(readNumber(value), readNumber(y)), false, false);
        if (attributes.read(NodeAttribute::Z, value))
            setZ_p(0, readNumber(value));
        if (attributes.read(NodeAttribute::ShowTitleInTextView, value))
            setShowTitleInTextView_p(0, UIUtil::boolFromString(value));
        if (attributes.read(NodeAttribute::Priority, value))
            setPriority_p(0, UIUtil::intFromString(value));
        if (attributes.read(NodeAttribute::Level, value))
            setLevel_p(0, UIUtil::intFromString(value));
    }

    // From here on the values belong to the idea as a whole, except for the orientation, and are
    // read whether or not layer lists were found. This one is the shape's name, which
    // RestoreShapePtr falls back on when the shape node's identity leads to no node.
    if (attributes.read(NodeAttribute::ShapeId, value))
        setShapeName_p(value);
    if (attributes.read(NodeAttribute::ExamPoints, value))
        setExamPoints_p(UIUtil::intFromString(value));
    // A text that is no identity gives a null QUuid, which postLoad leaves alone and
    // RestoreShapePtr treats as having no node yet.
    if (attributes.read(NodeAttribute::ShapeNodeId, value))
        setShapeNodeId_p(QUuid(value), false);
    if (attributes.read(NodeAttribute::TitleLocation, value) && !value.isEmpty())
        setTitleLocation_p(Global::Enums::titleLocationFromKey(value));
    // Stands outside the block above, so layer 0 takes this value even after an orientation list
    // has been read.
    if (attributes.read(NodeAttribute::Orientation, value) && !value.isEmpty())
        setOrientation_p(0, Global::Enums::orientationFromKey(value));
    if (attributes.read(NodeAttribute::Matrix, value))
        setWMatrix_p(UIUtil::matrixFromString(value));
    if (attributes.read(NodeAttribute::ShowInToc, value))
        setShowInTOC_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::HasSeparateTitle, value))
        setHasSeparateTitle_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::TaskDone, value))
        setTaskDone_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::Status, value))
        setStatus_p(UIUtil::intFromString(value));
    if (attributes.read(NodeAttribute::PhraseContext, value))
        setPhrasePath_p(value);
    // Reading records no step and leaves the date modified as the file has it.
    if (attributes.read(NodeAttribute::Url, value))
        setURL_p(QUrl(value, QUrl::TolerantMode));
    if (attributes.read(NodeAttribute::Contained, value))
        setFileContained_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::RefType, value))
        setRefType_p(BibRefLib::BibUtils::refTypeFromKey(value));
    if (attributes.read(NodeAttribute::Caption, value))
        setCaption_p(value);
    if (attributes.read(NodeAttribute::PrintSize, value))
        setPrintSize_p(UIUtil::sizeFromString(value));
    if (attributes.read(NodeAttribute::ImageSet, value))
        setImageSet_p(UIUtil::intFromString(value));
    if (attributes.read(NodeAttribute::FrameWidth, value))
        setFrameWidth_p(UIUtil::intFromString(value));
    if (attributes.read(NodeAttribute::TableSet, value))
        setTableSet_p(UIUtil::intFromString(value));
    readProjectItemAttributes(e);

    // Only direct children are visited, in the order of the file, and text or comments between
    // them are skipped. When two elements fill the same field, such as two image elements, the
    // later one is set last and stays.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            readContentElement(child.toElement());
    }
}

// Chooses the decoder by the tag, and a tag not listed is passed over without a message. Among the
// image tags the ending tells the encoding: "z64" is compressed base64, "64" is plain base64 and
// no ending means text made of numbers. All forms of the main image end in setImage_p, while the
// preview has its own field. A new image tag must be paired with the matching decoder and format
// name.
void IdeaNode::readContentElement(const QDomElement &child)
{
    const QString tag = child.tagName();
    if (isTag(tag, QLatin1String("spreadsheet"))) {
        // The table model reads and normalises the element; the idea keeps its text form.
        TableLib::Table table(QUuid::createUuid(), nullptr, QSize(26, 100));
        // The table is a temporary without a parent and is gone at the end of this branch. What is
        // kept is the spelling toXml() produces, which matters because handleTableChanged tells a
        // real edit from none by comparing such texts.
        table.readXml(child);
        setTableXML_p(table.toXml());
    } else if (isTag(tag, QLatin1String("reffield"))) {
        const BibRefLib::BibUtils::FieldType field =
            BibRefLib::BibUtils::fieldTypeFromKey(child.attribute(QStringLiteral("name")));
        // A field type of 0 is taken to mean that the name matches no field; the element is then
        // dropped instead of being stored under a field nobody can ask for by name.
        if (field != 0)
            setRefFieldValue_p(field, readRefFieldValue(child));
    } else if (isTag(tag, QLatin1String("blobz64"))) {
        setFileBlob_p(UIUtil::base64ToUncompressedByteArray(readContentText(child)));
    } else if (isTag(tag, QLatin1String("previewpngimagez64"))) {
        setPreview_p(UIUtil::imageFromCompressedBase64(readContentText(child), "PNG"));
    } else if (isTag(tag, QLatin1String("imagepngimagez64"))) {
        setImage_p(UIUtil::imageFromCompressedBase64(readContentText(child), "PNG"));
    } else if (isTag(tag, QLatin1String("jpegimagez64"))) {
        setImage_p(UIUtil::imageFromCompressedBase64(readContentText(child), "JPEG"));
    } else if (isTag(tag, QLatin1String("pngimage64"))) {
        setImage_p(UIUtil::imageFromBase64(readContentText(child), "PNG"));
    } else if (isTag(tag, QLatin1String("jpegimage64"))) {
        setImage_p(UIUtil::imageFromBase64(readContentText(child), "JPEG"));
    } else if (isTag(tag, QLatin1String("pngimage"))) {
        setImage_p(UIUtil::imageFromNumberText(readContentText(child), "PNG"));
    } else if (isTag(tag, QLatin1String("jpegimage"))) {
        setImage_p(UIUtil::imageFromNumberText(readContentText(child), "JPEG"));
    } else if (isTag(tag, QLatin1String("xpmimage"))) {
        setImage_p(UIUtil::imageFromNumberText(readContentText(child), "XPM"));
    } else if (isTag(tag, QLatin1String("moviez64"))) {
        setMovie_p(UIUtil::base64ToUncompressedByteArray(readContentText(child)));
    } else if (isTag(tag, QLatin1String("rtftext"))) {
        setText_p(readContentText(child));
    } else if (isTag(tag, QLatin1String("rtftip"))) {
        setTip_p(readContentText(child));
    }
}

// Follows identities that were replaced while reading, for example when the ideas are given new
// ones. Each lookup goes through ids.mapId, and a reference changes only where that succeeds, so
// links to identities without a mapping stay as written.
void IdeaNode::postLoad(IdPairList &ids, const IdMap &idMap)
{
    DrawableNode::postLoad(ids, idMap);
    // With no pairs and no map no identity can have changed, which spares the search through the
    // body and the address.
    if (idMap.isEmpty() && ids.isEmpty())
        return;

    // Shared output of the lookups below; it has a meaning only right after mapId returned true.
    QUuid mapped;
    if (!m_shapeNodeId.isNull() && ids.mapId(idMap, m_shapeNodeId, &mapped))
        setShapeNodeId_p(mapped, true);

    // Only the identities the body links to can change it, so those are looked up instead
    // of trying every identity of the document on every idea.
    QString body = text();
    // The list of links is taken once, from the body as read. Assigning to body inside the loop
    // therefore does not disturb the walk.
    for (const UIUtil::UuidAnchorTag &anchor : UIUtil::findAnchorTags(body)) {
        if (ids.mapId(idMap, anchor.uuid(), &mapped))
            body = UIUtil::retargetUuidAnchors(body, anchor.uuid(), mapped);
    }
    setText_p(body);

    // Likewise the identities the address's fragment spells out: trying every identity of
    // the document made reading many such ideas quadratic.
    QString fragment = m_url.fragment();
    if (!fragment.isEmpty()) {
        // The changes are made on a copy and handed over through setURL_p, so that the field
        // itself is written only by its setter.
        QUrl url = m_url;
        bool changed = false;
        // The step is chosen in the body: one character where no identity starts, otherwise past
        // the whole identity. For a fragment of "x=" and an identity, positions 0 and 1 fail,
        // position 2 matches and the walk goes on at 38.
        for (int at = 0; at < fragment.size();) {
            if (!isLowerUuidTextAt(fragment, at)) {
                ++at;
                continue;
            }
            const QString written = fragment.mid(at, 36);
            if (ids.mapId(idMap, QUuid(written), &mapped)) {
                const QString replacement = UIUtil::uuidToStringWithoutBraces(mapped);
                fragment.replace(at, written.size(), replacement);
                // Continues behind the text just put in, so a new identity is not looked up again
                // and mapped a second time.
                at += replacement.size();
                changed = true;
            } else {
                at += written.size();
            }
        }
        // The fragment is put back only after a replacement, because setting it parses and encodes
        // it anew and could alter the spelling of an address that needed no change.
        if (changed)
            url.setFragment(fragment, QUrl::TolerantMode);
        setURL_p(url);
    }
}

} // namespace Document
} // namespace Orvan
