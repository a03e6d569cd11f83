/*
 * Holds the fixed properties of the idea kinds in one table and answers questions about a kind by
 * looking up its row: names, codes, icons, and which kinds may link or be converted. Type values
 * double as bits, which is how the masks in the rows are tested. Lookups of an unknown type fall
 * back to a default instead of failing. The IdeaNode methods at the end apply this to one idea and
 * keep its label and icon in caches of their own, which must be cleared when what they depend on
 * changes. The icons fall back to a drawn label when the database has none.
 */
#include "document/ideas/IdeaNodeTypes.h"

#include "document/ideas/IdeaNode.h"
#include "document/styles/StyleDefaults.h"

#include "framework/icons/SVGIconDatabase.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QPainter>

#include <cstring>

namespace Orvan {
namespace Document {
namespace IdeaNodeTypes {

namespace {

// This must match the context written in the QT_TRANSLATE_NOOP marks of the table. The marks only
// let the texts be collected for translation; the lookup at run time goes by this string, and with
// a different one the texts would stay untranslated.
const char *const TranslationContext = "Orvan::Document::NodeTypes";

// Used when no icon database exists (programs and tests without the GUI environment).
constexpr int FallbackIconSize = 32;

// Made on the first icon request (a pixmap needs the GUI application) and kept for the
// life of the program.
QPixmap *iconCacheSlot(int index)
{
    // There is one pixmap for each of the nine rows before the closing one. A new kind needs a
    // larger array, as icon() uses the row number as an index without a check.
    static QPixmap *const caches = new QPixmap[9];
    return &caches[index];
}

// The row with the null key ends the table, and the loops here stop at it, so it must stay last.
// The order of the rows is also the order of allTypes and conversionTargets. The table is not
// const because icon() stores the cached pixmap in the row.
IdeaTypeRecord s_kindTable[] = {
    {"text", "Text", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "Text"), "&Text idea",
     nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "TXT"), Text, 0x1309, 10, 0x1EF, 0x1},
    {"hyperlink", "Hyperlink", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "Hyperlink"),
     "&Hyperlink idea", nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "LNK"), Hyperlink,
     0x0B09, 5, 0x1, 0x2},
    {"toc", "TOC", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "Table of Contents"),
     "Table of &Contents idea", nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "TOC"), TOC,
     0x2309, 5, 0x1, 0x4},
    {"bib", "Bib", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "Reference List"),
     "Reference &List idea", nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "RL"), Bib,
     0x4309, 5, 0x19, 0x8},
    {"bibref", "BibRef", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "Reference"),
     "&Reference idea", nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "REF"), BibRef,
     0x8309, 1, 0x8, 0x10},
    {"table", "Table", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "Table"), "&Table idea",
     nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "TAB"), Table, 0x10309, 2, 0x41, 0x20},
    {"lot", "LOT", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "List of Tables"),
     "&List of Tables idea", nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "LOT"), LOT,
     0x20309, 5, 0x21, 0x40},
    {"image", "Image", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "Image"), "&Image idea",
     nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "IMG"), Image, 0x40309, 1, 0x101,
     0x81},
    {"loi", "LOI", QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "List of Images"),
     "&List of Images idea", nullptr, QT_TRANSLATE_NOOP("Orvan::Document::NodeTypes", "LOI"), LOI,
     0x80309, 5, 0x81, 0x100},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, 0},
};

// The closing row is never returned. Type -1, which typeFromKey gives for an unknown key,
// therefore finds nothing although that row carries it.
const IdeaTypeRecord *findRow(int type)
{
    for (const IdeaTypeRecord *row = s_kindTable; row->key; ++row) {
        if (row->type == type)
            return row;
    }
    return nullptr;
}

} // namespace

// The icon database names of the kinds; the hyperlink icon of an idea follows its URL.
const char *iconName(int type)
{
    switch (type) {
    case Text:
        return "text";
    case Hyperlink:
        return "hyperlink";
    case TOC:
        return "toc";
    case Bib:
        return "bib";
    case BibRef:
        return "bibref";
    case Table:
        return "table";
    case LOT:
        return "listoftablerefs";
    case Image:
        return "image";
    case LOI:
        return "listofimagerefs";
    default:
        // Both icon() and typeIconName take null to mean that the kind has no name to look up.
        return nullptr;
    }
}

namespace {

QString translated(const char *text)
{
    return text ? QCoreApplication::translate(TranslationContext, text) : QString();
}

} // namespace

const IdeaTypeRecord *kindTable()
{
    return s_kindTable;
}

int typeFromKey(const char *key)
{
    if (!key)
        return -1;
    // Keys must match exactly, case included: "toc" is found, "TOC" is not.
    for (const IdeaTypeRecord *row = s_kindTable; row->key; ++row) {
        if (std::strcmp(row->key, key) == 0)
            return row->type;
    }
    return -1;
}

int typeFromKeyString(const QString &key)
{
    // The pointer from constData() is valid only as long as the byte array, so the array is held
    // in a local variable through the call.
    const QByteArray bytes = key.toLocal8Bit();
    return typeFromKey(bytes.constData());
}

const char *key(int type)
{
    const IdeaTypeRecord *row = findRow(type);
    return row ? row->key : nullptr;
}

QString keyString(int type)
{
    const IdeaTypeRecord *row = findRow(type);
    return row ? QString::fromLatin1(row->key) : QString();
}

QString displayName(int type)
{
    const IdeaTypeRecord *row = findRow(type);
    return row ? translated(row->displayName) : QStringLiteral("");
}

QString label(int type)
{
    const IdeaTypeRecord *row = findRow(type);
    return row ? translated(row->label) : QStringLiteral("");
}

int typeFromNodeTypeCode(int code)
{
    for (const IdeaTypeRecord *row = s_kindTable; row->key; ++row) {
        if (row->nodeTypeCode == code)
            return row->type;
    }
    // An unknown code gives 0 here, while an unknown key gives -1 in typeFromKey, so callers must
    // not test both in the same way.
    return 0;
}

int nodeTypeCode(int type)
{
    const IdeaTypeRecord *row = findRow(type);
    return row ? row->nodeTypeCode : 0;
}

QList<int> allTypes()
{
    QList<int> types;
    for (const IdeaTypeRecord *row = s_kindTable; row->key; ++row)
        types.append(row->type);
    return types;
}

QPixmap drawLabelIcon(const QString &text, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    {
        // The painter has a block of its own because it must be finished before setMask: Qt does
        // not set a mask on a pixmap that is still being painted on.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
        painter.drawEllipse(QRect(QPoint(0, 0), size));
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    }
    // The mask is derived from the background at the pixmap's edges, so that what lies outside the
    // ellipse is left out of the icon.
    pixmap.setMask(pixmap.createHeuristicMask(true));
    return pixmap;
}

QPixmap icon(int type, int size)
{
    IconDB::SVGIconDatabase *database = IconDB::SVGIconDatabase::instance();
    // Size 0 asks for the default size. A negative size is not replaced and ends in the null
    // pixmap below.
    if (size == 0)
        size = database ? database->iconSize() : FallbackIconSize;
    if (size <= 0)
        return QPixmap();

    // Casting const away is allowed because s_kindTable itself is not const; the row is written to
    // further down.
    IdeaTypeRecord *row = const_cast<IdeaTypeRecord *>(findRow(type));
    // A kind keeps one pixmap, in the size of its first request. If that was 32, a later request
    // for 16 is scaled from the 32 pixel pixmap and the database is not asked again.
    if (row && row->iconCache)
        return row->iconCache->scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    QPixmap pixmap;
    const char *name = iconName(type);
    if (database && name && database->hasIcon(QLatin1String(name)))
        pixmap = database->pixmap(QLatin1String(name), size);
    // This is reached without a database, without a matching icon in it, or when it returns a null
    // pixmap. An unknown type has no label text, so it gets a plain disc.
    if (pixmap.isNull())
        pixmap = drawLabelIcon(label(type), QSize(size, size));

    // An unknown type has no row to keep its pixmap in, so it is drawn anew on each request.
    if (row) {
        const int index = static_cast<int>(row - s_kindTable);
        QPixmap *slot = iconCacheSlot(index);
        *slot = pixmap;
        row->iconCache = slot;
    }
    return pixmap.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Tells whether kind a outranks kind b. An unknown kind counts as precedence 0, and equal values
// give false: 10 against 5 is true, 5 against 5 is false in both directions.
bool takesParentRole(int a, int b)
{
    const IdeaTypeRecord *rowA = findRow(a);
    const IdeaTypeRecord *rowB = findRow(b);
    const int precedenceA = rowA ? rowA->linkPrecedence : 0;
    if (!rowB)
        return precedenceA > 0;
    return rowB->linkPrecedence < precedenceA;
}

// Each bit of the mask must be allowed, not just one. A linkMask of 0x19 accepts 0x9, but refuses
// 0x21 because only 0x1 is left after the AND. An empty mask is accepted for any type, even an
// unknown one.
bool canLinkTo(int type, int mask)
{
    const IdeaTypeRecord *row = findRow(type);
    if (!row)
        return mask == 0;
    return (row->linkMask & mask) == mask;
}

// The rule is that of canLinkTo, applied to the conversion mask: a combined mask passes only if
// the kind can become all of the kinds in it.
bool canConvertTo(int type, int mask)
{
    const IdeaTypeRecord *row = findRow(type);
    if (!row)
        return mask == 0;
    return (row->conversionMask & mask) == mask;
}

QList<int> conversionTargets(int type)
{
    QList<int> targets;
    const IdeaTypeRecord *row = findRow(type);
    if (!row)
        return targets;
    for (int candidate : allTypes()) {
        // Here one candidate is tested at a time, which works because a type value is itself the
        // bit in the mask.
        if (row->conversionMask & candidate)
            targets.append(candidate);
    }
    return targets;
}

bool isHyperlinkOrReference(int type)
{
    return type == Hyperlink || type == BibRef;
}

bool isHyperlinkReferenceTableOrImage(int type)
{
    return type == Hyperlink || type == BibRef || type == Table || type == Image;
}

// Lists of tables and of images are left out here, though listsIdeas includes them; the two tests
// are not interchangeable.
bool followsParent(int type)
{
    return type == TOC || type == Bib;
}

bool listsIdeas(int type)
{
    return type == TOC || type == Bib || type == LOT || type == LOI;
}

} // namespace IdeaNodeTypes

// --- the kind of one idea ---

bool IdeaNode::isHyperlinkOrReference() const
{
    // Without the feature, such ideas are edited and shown like any other.
    return hyperlinkReferenceFeature() && IdeaNodeTypes::isHyperlinkOrReference(m_ideaType);
}

QList<int> IdeaNode::conversionTargets() const
{
    return IdeaNodeTypes::conversionTargets(m_ideaType);
}

// The second argument of tr tells equal or very short labels apart for translators; it is not
// shown.
QString IdeaNode::typeLabelText() const
{
    switch (m_ideaType) {
    case IdeaNodeTypes::Text:
        return tr("T", "Text Type Label");
    case IdeaNodeTypes::Hyperlink:
        return tr("L", "Hyperlink Type Label");
    case IdeaNodeTypes::TOC:
        return tr("TOC", "Table of Contents Type Label");
    case IdeaNodeTypes::Bib:
        return tr("RL", "Reference List Type Label");
    case IdeaNodeTypes::BibRef:
        return tr("R", "Reference Type Label");
    case IdeaNodeTypes::Image:
        return tr("IMG", "Image Type Label");
    case IdeaNodeTypes::LOI:
        return tr("LOI", "List of Images Type Label");
    default:
        return QString();
    }
}

QString IdeaNode::typeLabel()
{
    // An empty cache means not worked out yet, so an empty label is worked out again on each call.
    if (m_typeLabelCache.isEmpty())
        m_typeLabelCache = typeLabelText();
    return m_typeLabelCache;
}

QString IdeaNode::typeIconName() const
{
    // Only a hyperlink depends on more than its kind: the scheme of its URL chooses the icon, and
    // a scheme not named below, or none, gives the general one.
    if (m_ideaType == IdeaNodeTypes::Hyperlink) {
        const QString scheme = m_url.scheme();
        if (scheme == QLatin1String("file"))
            return QStringLiteral("filelink");
        if (scheme == QLatin1String("mailto"))
            return QStringLiteral("maillink");
        if (scheme == QLatin1String("http"))
            return QStringLiteral("weblink");
        return QStringLiteral("hyperlink");
    }
    const char *kindName = IdeaNodeTypes::iconName(m_ideaType);
    return kindName ? QString::fromLatin1(kindName) : QString();
}

QPixmap IdeaNode::typeIconPixmap() const
{
    const QString name = typeIconName();
    IconDB::SVGIconDatabase *database = IconDB::SVGIconDatabase::instance();
    // The null pixmap tells typeIcon to draw the label instead.
    if (name.isEmpty() || !database || !database->hasIcon(name))
        return QPixmap();
    return database->pixmap(name);
}

QPixmap IdeaNode::typeIcon(const QSize &size)
{
    // Only the last size is kept. Another size starts again from the database or the label, so an
    // icon is never scaled from an already scaled copy.
    if (!m_typeIconCache.isNull() && m_typeIconCache.size() == size)
        return m_typeIconCache;
    m_typeIconCache = typeIconPixmap();
    if (m_typeIconCache.isNull()) {
        m_typeIconCache = IdeaNodeTypes::drawLabelIcon(typeLabel(), size);
    } else if (m_typeIconCache.size() != size) {
        m_typeIconCache =
            m_typeIconCache.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return m_typeIconCache;
}

// typeIcon and typeLabel do not notice a new type or URL by themselves, so this has to be called
// after such a change. Both caches go together because a drawn icon contains the label.
void IdeaNode::clearTypeIconCache()
{
    m_typeLabelCache.clear();
    m_typeIconCache = QPixmap();
}

} // namespace Document
} // namespace Orvan
