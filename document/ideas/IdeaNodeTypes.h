#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

namespace Orvan {
namespace Document {
namespace IdeaNodeTypes {

// The nine idea kinds. Each is one bit, so a set of kinds is a mask. Kinds travel as ints (files,
// styles, masks) and are cast back: with int beneath it, a kind no table row knows (a later
// version's, a damaged file's) is still a value of the type.
enum IdeaNodeType : int {
    Text = 1,
    Hyperlink = 2,
    TOC = 4,
    Bib = 8,
    BibRef = 16,
    Table = 32,
    LOT = 64,
    Image = 128,
    LOI = 256
};

// One row of the kind table. The table ends with a row whose key is null and type -1.
struct IdeaTypeRecord
{
    const char *key;         // lower case, used in files and styles
    const char *typeName;
    const char *displayName; // translated in the context Orvan::Document::NodeTypes
    const char *menuText;
    QPixmap *iconCache;      // filled on the first icon request for the kind
    const char *label;       // short text drawn into a fallback icon
    int type;
    int nodeTypeCode;
    // When linked ideas of two kinds head equally large groups, the higher value parents.
    int linkPrecedence;
    int linkMask;       // kinds this kind may be linked with
    int conversionMask; // kinds this kind may be converted into
};

// The rows in kind order, ended by the null row.
const IdeaTypeRecord *kindTable();

// Lookups scan the table from the top; keys compare exactly (they are lower case).
int typeFromKey(const char *key);
int typeFromKeyString(const QString &key);
const char *key(int type);
QString keyString(int type);
QString displayName(int type);
QString label(int type);
int nodeTypeCode(int type);
QList<int> allTypes();
// size 0 takes the icon database's default size.
QPixmap icon(int type, int size);
bool takesParentRole(int a, int b);
bool canLinkTo(int type, int mask);
bool canConvertTo(int type, int mask);
QList<int> conversionTargets(int type);
bool isHyperlinkOrReference(int type);
bool isHyperlinkReferenceTableOrImage(int type);
// The table of contents and the reference list follow their parent's changes.
bool followsParent(int type);
// The table of contents, the reference list and the lists of tables and images, whose
// children are never laid out as a simple list.
bool listsIdeas(int type);

// The fallback picture of a kind or idea without an icon: a white disc with the label.
QPixmap drawLabelIcon(const QString &label, const QSize &size);
// The icon database's name of the kind's picture; null for an unknown type.
const char *iconName(int type);
// The kind whose ideas carry the node type code; 0 when no kind does (the node factory
// makes such a node an idea of no kind).
int typeFromNodeTypeCode(int code);

} // namespace IdeaNodeTypes
} // namespace Document
} // namespace Orvan
