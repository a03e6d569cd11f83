/*
 * Fills the document from parsed XML. readXML runs the two halves in order: readElements hands
 * each element below the parent to readTopElement, and finishReading settles identities and
 * references once all nodes are in place. One IdPairList travels through the whole read and links
 * the halves. When merging, the document's own attributes and settings stay as they are, and only
 * the root and resources nodes are read.
 */
#include "document/model/DocumentObj.h"

#include "core/Exception.h"
#include "core/VersionId.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "document/model/RootNode.h"
#include "document/styles/DocumentSettings.h"
#include "richtext/TextForms.h"

#include <QDomElement>
#include <QDomNamedNodeMap>

namespace Orvan {
namespace Document {

// Attribute names must match in case, and unknown ones are ignored. A property whose attribute is
// absent keeps its value. Empty tags are dropped, so "a;;b" gives two tags.
void DocumentObj::readDocumentAttributes(const QDomNode &element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.name();
        const QString value = attribute.value();
        if (name == QLatin1String("contentver"))
            setVersion(Util::VersionId(value));
        else if (name == QLatin1String("author"))
            setAuthor(value);
        else if (name == QLatin1String("title"))
            setTitle(value);
        else if (name == QLatin1String("notes"))
            setNotes(value);
        else if (name == QLatin1String("tags"))
            setTags(value.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        else if (name == QLatin1String("autosave"))
            setAutoSaveEnabled(UIUtil::boolFromString(value));
        else if (name == QLatin1String("locked"))
            setLocked(UIUtil::boolFromString(value));
    }
}

void DocumentObj::readTopElement(const QDomNode &element, IdPairList &ids, bool option1,
                                 bool option2, bool merging)
{
    if (!merging)
        readDocumentAttributes(element);
    // The XML is read into existing root and resources nodes rather than creating them, so the
    // structure has to be there before the loop starts.
    createDefaultStructure();
    RootNode *root = rootNode();
    if (!root)
        throw Util::Exception(tr("Failed to find 'root' node in existing document."));
    root->setState(1);

    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        const QDomElement childElement = child.toElement();
        // Tag names are compared in lower case, but the titles below must match exactly; a node
        // with another title is skipped.
        const QString tag = childElement.tagName().toLower();
        if (tag == QLatin1String("node")) {
            const QString title = childElement.attribute(QStringLiteral("title"));
            if (title == QLatin1String("root")) {
                root->readXML(childElement, ids, option1, option2, merging);
            } else if (title == QLatin1String("resources")) {
                Node *resources = resourcesNode();
                // A missing resources node is an error only if the XML has something to put into
                // it.
                if (!resources)
                    throw Util::Exception(
                        tr("Failed to find 'resources' node in existing document."));
                resources->readXML(childElement, ids, option1, option2, merging);
            }
        } else if (tag == QLatin1String("documentsettings") && !merging) {
            if (DocumentSettings *settings = documentSettings())
                settings->readXML(childElement, DocumentSettings::All);
        }
    }
}

// An exception from readElements passes straight through, so finishReading does not run after a
// failed read.
void DocumentObj::readXML(const QDomNode &parent, bool option1, bool option2, bool merging)
{
    IdPairList ids;
    readElements(parent, ids, option1, option2, merging);
    finishReading(ids);
}

// Text and comments between the elements are passed over. At least one element must be named
// Orvan, in exactly that case, or an exception is thrown.
void DocumentObj::readElements(const QDomNode &parent, IdPairList &ids, bool option1, bool option2, bool merging)
{
    bool foundTop = false;
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        if (child.nodeName() == QLatin1String("Orvan"))
            foundTop = true;
        readTopElement(child, ids, option1, option2, merging);
    }
    if (!foundTop)
        throw Util::Exception(tr("Failed to find 'Orvan' node when parsing XML"));
}

// Must wait until every element is read, because a reference can name a node that comes later in
// the XML. Identities are handled before references are restored. The caller's list comes back
// empty, even when there is no document node.
void DocumentObj::finishReading(IdPairList &ids)
{
    if (LayeredNode *doc = documentNode()) {
        const ReadReferences keptNodes;
        doc->postLoadWithIds(ids);
        doc->restoreReferences();
    }
    ids = IdPairList();
}

} // namespace Document
} // namespace Orvan
