#pragma once

#include "app/properties/EmbeddedListViewItem.h"
#include "richtext/ImgTag.h"

#include <QPointer>

namespace Orvan {
namespace Document {
class BlobNode;
class IdeaNode;
class Node;
} // namespace Document
} // namespace Orvan

// One picture in a text idea's body, by the place of its img tag: either a picture the
// document holds among its resources or a file beside the document, which can be loaded into
// the resources (the tag then names the resource).
class EmbeddedTextImageItem : public Orvan::DocMan::EmbeddedListViewItem
{
public:
    // Null without an idea or a resources node.
    static EmbeddedTextImageItem *create(QTreeWidget *tree, Orvan::Document::IdeaNode *idea, int tagIndex,
                                         Orvan::Document::Node *resources);

    bool isLoadable() const { return m_loadable; }

    bool canSave() const override;
    void save(QWidget *parent) override;
    bool canLoad() const override;
    bool load(QWidget *parent, bool all) override;
    bool canClip() const override;
    void clip() override;

private:
    EmbeddedTextImageItem(QTreeWidget *tree, Orvan::Document::IdeaNode *idea, int tagIndex,
                          Orvan::Document::Node *resources);

    // Takes the entry's tag, parsed and as written, from the idea's current body.
    void readTag();
    // Settles where the picture comes from, shows it and returns it; null (with a
    // placeholder shown) when neither the resources nor a readable file have it.
    QImage findImage(const QString &src);
    // Writes the new tag in place of every copy of the entry's tag in the body.
    void replaceTag(const Orvan::UIUtil::ImgTag &tag);
    Orvan::Document::BlobNode *resourceBlob(const QString &src) const;
    // The file a src names: an absolute path as it stands, a relative one inside the saved
    // document's folder; empty otherwise.
    QString localPath(const QString &src) const;
    void showPlaceholder();

    QPointer<Orvan::Document::IdeaNode> m_idea;
    int m_index;
    QPointer<Orvan::Document::Node> m_resources;
    Orvan::UIUtil::ImgTag m_tag;
    QString m_tagText;
    bool m_loadable = false;
};
