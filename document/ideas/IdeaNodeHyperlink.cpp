#include "document/ideas/IdeaNode.h"

namespace Orvan {
namespace Document {

namespace {
constexpr int HyperlinkContentMask = 0x5040;
} // namespace

void IdeaNode::setURL_p(const QUrl &url)
{
    if (url == m_url)
        return;
    m_url = url;
    // The icon follows the URL's scheme.
    clearTypeIconCache();
    emitContentsChanged();
    if (isLive()) {
        emit urlChanged(m_url);
        emit nodeChanged(HyperlinkContentMask);
    }
}

void IdeaNode::setFileContained_p(bool contained)
{
    if (contained == m_fileContained)
        return;
    m_fileContained = contained;
    emitContentsChanged();
    if (isLive()) {
        emit fileContainedChanged(m_fileContained);
        emit nodeChanged(HyperlinkContentMask);
    }
}

void IdeaNode::setFileBlob_p(const QByteArray &blob)
{
    if (blob == m_fileBlob)
        return;
    m_fileBlob = blob;
    emitContentsChanged();
    if (isLive()) {
        emit fileBlobChanged(m_fileBlob);
        emit nodeChanged(HyperlinkContentMask);
    }
}

void IdeaNode::setPreview_p(const QImage &preview)
{
    if (preview == m_preview)
        return;
    m_preview = preview;
    emitContentsChanged();
    if (isLive()) {
        emit previewChanged(m_preview);
        emit nodeChanged(HyperlinkContentMask);
    }
}

} // namespace Document
} // namespace Orvan
