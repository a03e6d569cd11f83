#include "document/ideas/IdeaNode.h"

#include "core/Enums.h"
#include "document/DocumentLogging.h"
#include "references/model/BibUtils.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextForms.h"
#include "tables/model/Table.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QVector3D>

#include <cmath>

namespace Orvan {
namespace Document {

namespace {
// The text "nan" that old files hold for a number counts as 0; so does any other value
// that is no finite number, which would otherwise put an idea nowhere on the map.
double readNumber(const QString &text)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// The content of an element: its CDATA section, else its text, so that content written
// without a CDATA section is not lost.
QString readContentText(const QDomElement &element)
{
    if (element.firstChild().isCDATASection())
        return UIUtil::domNodeText(element);
    return element.text();
}

// Reads the per-layer lists; true when any was present.
bool readLayerLists(IdeaNode &idea, const QDomNamedNodeMap &attributes)
{
    bool seen = false;
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        const QString value = attribute.value();
        if (name == QLatin1String("xyzv")) {
            QVector<IdeaNode::Xyz> positions;
            for (const QVector3D &v : UIUtil::vector3DVectorFromString(value))
                positions.append({finiteOrZero(v.x()), finiteOrZero(v.y()), finiteOrZero(v.z())});
            idea.setXyzList(positions);
        } else if (name == QLatin1String("iscentralv")) {
            idea.setIsCentralList(UIUtil::boolVectorFromString(value));
        } else if (name == QLatin1String("priorityv")) {
            idea.setPriorityList(UIUtil::intVectorFromString(value));
        } else if (name == QLatin1String("levelv")) {
            idea.setLevelList(UIUtil::intVectorFromString(value));
        } else if (name == QLatin1String("orientationv")) {
            idea.setOrientationList(Global::Enums::orientationListFromString(value));
        } else if (name == QLatin1String("showtitleintextviewv")) {
            idea.setShowTitleInTextViewList(UIUtil::boolVectorFromString(value));
        } else if (name == QLatin1String("subtreestylev")) {
            idea.setSubtreeLayoutList(Global::Enums::subtreeLayoutListFromString(value));
        } else if (name == QLatin1String("requiredwordcountv")) {
            idea.setRequiredWordCountList(UIUtil::intVectorFromString(value));
        } else {
            continue;
        }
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
    if (type.toLower() == QLatin1String("complexvariant"))
        return QVariant(readContentText(element));
    QVariant value(element.attribute(QStringLiteral("value")));
    const int typeId = UIUtil::variantTypeFromName(type);
    if (typeId != QMetaType::UnknownType && typeId != QMetaType::QString)
        value.convert(typeId);
    return value;
}
} // namespace

void IdeaNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                       bool merging)
{
    DrawableNode::readXML(element, ids, option1, option2, merging);

    const QDomNamedNodeMap attributes = element.attributes();
    const bool perLayer = option2 && readLayerLists(*this, attributes);

    bool hasX = false;
    bool hasY = false;
    double x = 0;
    double y = 0;
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        const QString value = attribute.value();

        if (!perLayer) {
            if (name == QLatin1String("iscentralidea")) {
                setIsCentral_p(0, UIUtil::boolFromString(value), false);
                continue;
            }
            if (name == QLatin1String("subtreestyle")) {
                if (!value.isEmpty())
                    setSubtreeLayout_p(0, Global::Enums::subtreeLayoutFromKey(value));
                continue;
            }
            if (name == QLatin1String("requiredwordcount")) {
                setRequiredWordCount_p(0, value.toInt());
                continue;
            }
            if (name == QLatin1String("x") || name == QLatin1String("y")) {
                // The position is set at the second of the two, whichever comes first.
                if (name == QLatin1String("x")) {
                    x = readNumber(value);
                    hasX = true;
                } else {
                    y = readNumber(value);
                    hasY = true;
                }
                if (hasX && hasY)
                    setPosition_p(0, UIUtil::Vec2D(x, y), false, false);
                continue;
            }
            if (name == QLatin1String("z")) {
                setZ_p(0, readNumber(value));
                continue;
            }
            if (name == QLatin1String("showtitleintextview")) {
                setShowTitleInTextView_p(0, UIUtil::boolFromString(value));
                continue;
            }
            if (name == QLatin1String("priority")) {
                setPriority_p(0, value.toInt());
                continue;
            }
            if (name == QLatin1String("level")) {
                setLevel_p(0, value.toInt());
                continue;
            }
        }

        if (name == QLatin1String("shapeid")) {
            setShapeName_p(value);
        } else if (name == QLatin1String("exampoints")) {
            setExamPoints_p(value.toInt());
        } else if (name == QLatin1String("shapenodeid")) {
            setShapeNodeId_p(QUuid(value), false);
        } else if (name == QLatin1String("titlelocation")) {
            if (!value.isEmpty())
                setTitleLocation_p(Global::Enums::titleLocationFromKey(value));
        } else if (name == QLatin1String("orientation")) {
            if (!value.isEmpty())
                setOrientation_p(0, Global::Enums::orientationFromKey(value));
        } else if (name == QLatin1String("matrix")) {
            setWMatrix_p(UIUtil::matrixFromString(value));
        } else if (name == QLatin1String("showintoc")) {
            setShowInTOC_p(UIUtil::boolFromString(value));
        } else if (name == QLatin1String("hasseparatetitle")) {
            setHasSeparateTitle_p(UIUtil::boolFromString(value));
        } else if (name == QLatin1String("taskdone")) {
            setTaskDone_p(UIUtil::boolFromString(value));
        } else if (name == QLatin1String("status")) {
            setStatus_p(value.toInt());
        } else if (name == QLatin1String("phrasecontext")) {
            setPhrasePath_p(value);
        } else if (name == QLatin1String("url")) {
            // Reading records no step and leaves the date modified as the file has it.
            setURL_p(QUrl(value, QUrl::TolerantMode));
        } else if (name == QLatin1String("contained")) {
            setFileContained_p(UIUtil::boolFromString(value));
        } else if (name == QLatin1String("reftype")) {
            setRefType_p(BibRefLib::BibUtils::refTypeFromKey(value));
        } else if (name == QLatin1String("caption")) {
            setCaption_p(value);
        } else if (name == QLatin1String("printsize")) {
            setPrintSize_p(UIUtil::sizeFromString(value));
        } else if (name == QLatin1String("imageset")) {
            setImageSet_p(value.toInt());
        } else if (name == QLatin1String("framewidth")) {
            setFrameWidth_p(value.toInt());
        } else if (name == QLatin1String("tableset")) {
            setTableSet_p(value.toInt());
        } else {
            readProjectItemAttribute(name, value);
        }
    }

    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            readContentElement(child.toElement());
    }
}

void IdeaNode::readContentElement(const QDomElement &child)
{
    const QString tag = child.tagName().toLower();
    if (tag == QLatin1String("spreadsheet")) {
        // The table model reads and normalises the element; the idea keeps its text form.
        TableLib::Table table(QUuid::createUuid(), nullptr, QSize(26, 100));
        table.readXml(child);
        setTableXML_p(table.toXml());
    } else if (tag == QLatin1String("reffield")) {
        const BibRefLib::BibUtils::FieldType field =
            BibRefLib::BibUtils::fieldTypeFromKey(child.attribute(QStringLiteral("name")));
        if (field != 0)
            setRefFieldValue_p(field, readRefFieldValue(child));
    } else if (tag == QLatin1String("blobz64")) {
        setFileBlob_p(UIUtil::base64ToUncompressedByteArray(readContentText(child)));
    } else if (tag == QLatin1String("previewpngimagez64")) {
        setPreview_p(UIUtil::imageFromCompressedBase64(readContentText(child), "PNG"));
    } else if (tag == QLatin1String("imagepngimagez64")) {
        setImage_p(UIUtil::imageFromCompressedBase64(readContentText(child), "PNG"));
    } else if (tag == QLatin1String("jpegimagez64")) {
        setImage_p(UIUtil::imageFromCompressedBase64(readContentText(child), "JPEG"));
    } else if (tag == QLatin1String("pngimage64")) {
        setImage_p(UIUtil::imageFromBase64(readContentText(child), "PNG"));
    } else if (tag == QLatin1String("jpegimage64")) {
        setImage_p(UIUtil::imageFromBase64(readContentText(child), "JPEG"));
    } else if (tag == QLatin1String("pngimage")) {
        setImage_p(UIUtil::imageFromNumberText(readContentText(child), "PNG"));
    } else if (tag == QLatin1String("jpegimage")) {
        setImage_p(UIUtil::imageFromNumberText(readContentText(child), "JPEG"));
    } else if (tag == QLatin1String("xpmimage")) {
        setImage_p(UIUtil::imageFromNumberText(readContentText(child), "XPM"));
    } else if (tag == QLatin1String("moviez64")) {
        setMovie_p(UIUtil::base64ToUncompressedByteArray(readContentText(child)));
    } else if (tag == QLatin1String("rtftext")) {
        setText_p(readContentText(child));
    } else if (tag == QLatin1String("rtftip")) {
        setTip_p(readContentText(child));
    }
}

void IdeaNode::postLoad(IdPairList &ids, const IdMap &idMap)
{
    DrawableNode::postLoad(ids, idMap);
    if (idMap.isEmpty())
        return;

    const auto shape = idMap.constFind(m_shapeNodeId);
    if (!m_shapeNodeId.isNull() && shape != idMap.constEnd())
        setShapeNodeId_p(shape.value(), true);

    // Only the identities the body links to can change it, so those are looked up instead
    // of trying every identity of the document on every idea.
    QString body = text();
    for (const UIUtil::UuidAnchorTag &anchor : UIUtil::findAnchorTags(body)) {
        const auto mapped = idMap.constFind(anchor.uuid());
        if (mapped != idMap.constEnd())
            body = UIUtil::retargetUuidAnchors(body, mapped.key(), mapped.value());
    }
    setText_p(body);

    if (!m_url.fragment().isEmpty()) {
        QUrl url = m_url;
        for (auto it = idMap.constBegin(); it != idMap.constEnd(); ++it)
            url = UIUtil::retargetUrlFragment(url, it.key(), it.value());
        setURL_p(url);
    }
}

} // namespace Document
} // namespace Orvan
