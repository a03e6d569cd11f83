#pragma once

#include "app/properties/EmbeddedListViewItem.h"

#include <QPointer>

namespace Orvan {
namespace Document {
class IdeaNode;
}
} // namespace Orvan

// A hyperlink idea that links to a local file: the file can be kept inside the document
// (loaded), saved out again or replaced by another file.
class EmbeddedHyperlinkItem : public Orvan::DocMan::EmbeddedListViewItem
{
public:
    // Null without an idea.
    static EmbeddedHyperlinkItem *create(QTreeWidget *tree, Orvan::Document::IdeaNode *idea);

    bool canSave() const override;
    void save(QWidget *parent) override;
    bool canLoad() const override;
    bool load(QWidget *parent, bool all) override;
    bool canReplace() const override;
    void replace(QWidget *parent) override;

private:
    EmbeddedHyperlinkItem(QTreeWidget *tree, Orvan::Document::IdeaNode *idea);

    // The linked file to read: a relative link is read from the document's folder and must
    // stay inside it; empty when there is no such plain file to read.
    QString linkedFilePath() const;

    QPointer<Orvan::Document::IdeaNode> m_idea;
};
