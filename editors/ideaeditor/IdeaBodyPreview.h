#pragma once

#include "editors/richtext/TextEditRC.h"

#include <QPointer>

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace TView {

// What the body editor shows for the kinds whose own editors the program does not have
// yet (tables, images, references, contents and the lists): the idea's body as the text
// shows it, read only, in the text view's colours. Links to ideas report their target.
class IdeaBodyPreview : public TextEditUI::TextEditRC
{
    Q_OBJECT
public:
    IdeaBodyPreview(Document::IdeaNode *idea, int layer, QWidget *parent, UIUtil::ResourceContainer *resources);
    ~IdeaBodyPreview() override;

    void setLayer(int layer);
    int layer() const { return m_layer; }

public slots:
    // Renders the body again.
    void refresh();

private:
    QPointer<Document::IdeaNode> m_idea;
    int m_layer;
};

} // namespace TView
} // namespace Orvan
