#include "document/ideas/IdeaNode.h"

#include "richtext/TextDocumentRC.h"

namespace Orvan {
namespace Document {

namespace {
constexpr int TextContentMask = 0x5040;
} // namespace

void IdeaNode::setText_p(const QString &text)
{
    if (text == this->text())
        return;
    m_text = text;
    if (UIUtil::TextDocumentRC *document = m_textDocument.data())
        document->setHtml(text);
    if (!isLive())
        return;
    emitContentsChanged();
    emit textChanged(this->text());
    emit nodeChanged(TextContentMask);
    if (!m_hasSeparateTitle)
        emit nodeChanged(emitDerivedTitleChanged());
    updateWordCount(true);
}

int IdeaNode::emitDerivedTitleChanged()
{
    const QString derived = title();
    emit titleChanged(derived);
    emit titleChanged(id(), derived);
    return 0x2840;
}

void IdeaNode::setPhrasePath_p(const QString &path)
{
    if (path == m_phrasePath)
        return;
    m_phrasePath = path;
    emitContentsChanged();
    if (isLive()) {
        emit phrasePathChanged(path);
        emit nodeChanged(TextContentMask);
    }
}

} // namespace Document
} // namespace Orvan
