#pragma once

#include "app/docman/DocumentManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPicture>
#include <QPixmap>
#include <QStringList>

namespace TestSupport {

// What a document holds, as the user would check it: ideas and links by title, so two
// documents compare equal after a trip through a file whatever their identities.
struct DocumentContent
{
    QStringList ideas;
    QStringList links;

    bool operator==(const DocumentContent &other) const { return ideas == other.ideas && links == other.links; }

    static DocumentContent of(const Orvan::Document::DocumentObj *document)
    {
        using namespace Orvan::Document;
        DocumentContent content;
        if (!document || !document->documentNode())
            return content;
        for (Node *node : document->documentNode()->children()) {
            if (const IdeaNode *idea = IdeaNode::dynamicCastFromNode(node)) {
                content.ideas.append(idea->title());
            } else if (auto *link = dynamic_cast<const LinkNode *>(node)) {
                const IdeaNode *from = link->fromIdea();
                const IdeaNode *to = link->toIdea();
                content.links.append((from ? from->title() : QString()) + QStringLiteral(" -> ")
                                     + (to ? to->title() : QString()));
            }
        }
        content.ideas.sort();
        content.links.sort();
        return content;
    }
};

// Adds a titled idea to the document's first layer, as an edit of the user's.
inline Orvan::Document::IdeaNode *addTitledIdea(Orvan::Document::DocumentObj *document, const QString &title,
                                                double x = 0, double y = 0)
{
    using namespace Orvan::Document;
    IdeaNode *idea = IdeaNode::addTextIdea(document->documentNode(), 0, Orvan::UIUtil::Vec2D(x, y));
    idea->setTitle(title);
    return idea;
}

inline void linkIdeas(Orvan::Document::DocumentObj *document, const Orvan::Document::IdeaNode *from,
                      const Orvan::Document::IdeaNode *to)
{
    Orvan::Document::addLink(document->documentNode(), 0, from->id(), to->id(), Orvan::UIUtil::Vec2DList(), QUuid());
}

// A plan of three ideas, two of them linked to the first, written as a native file; the
// document is deleted again. False when it could not be written.
inline bool writeNativePlan(const QString &path)
{
    using namespace Orvan;
    DocMan::DocumentManagerSingleton *loader = DocMan::DocumentManagerSingleton::instance();
    Document::DocumentObj *document = loader->newEmptyDocument();
    Document::IdeaNode *plan = addTitledIdea(document, QStringLiteral("Plan"));
    linkIdeas(document, plan, addTitledIdea(document, QStringLiteral("Step one"), 200, 0));
    linkIdeas(document, plan, addTitledIdea(document, QStringLiteral("Step two"), 0, 200));
    const bool written = loader->writeDocument(document, 0, DocMan::DocumentManagerSingleton::NativeDocument, path,
                                               true, QPicture(), QPixmap(), QString());
    delete document;
    return written;
}

// Closing a document removes its autosave copies; a crash would have left them. Runs the
// closing and puts the folder's copies back.
template<typename Closing>
void closeLeavingCopies(const QString &folder, Closing closing)
{
    QHash<QString, QByteArray> copies;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*~")}, QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            copies.insert(name, file.readAll());
    }
    closing();
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        QFile file(dir.filePath(it.key()));
        if (file.open(QIODevice::WriteOnly))
            file.write(it.value());
    }
}

} // namespace TestSupport
