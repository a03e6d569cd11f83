#pragma once

#include <QPointer>

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace DocUI {

// Marks a widget as the editor of one idea. The text view finds it on the editors it hosts
// (by dynamic cast) to pass on the layer it shows.
class DocUIWidget
{
public:
    explicit DocUIWidget(Orvan::Document::IdeaNode *idea);
    virtual ~DocUIWidget();

    // The text view tells the editor which layer it is shown for.
    virtual void setLayer(int layer);

    // Null once the idea is gone.
    Orvan::Document::IdeaNode *editedIdea() const;

private:
    QPointer<Orvan::Document::IdeaNode> m_idea;
};

} // namespace DocUI
} // namespace Orvan
