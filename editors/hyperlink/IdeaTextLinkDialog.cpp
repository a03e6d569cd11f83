/*
 * Feeds the hyperlink dialog from the link held in m_anchor and takes the edits back into it. The
 * constructor opens the dialog before a link is known, so setup() has to follow to supply the
 * anchor, idea and document and to refresh the fields. The setters change only m_anchor: nothing
 * here writes to the idea's text, and the caller collects the result through anchor().
 */
#include "editors/hyperlink/IdeaTextLinkDialog.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "widgets/ProgramOptions.h"
#include "widgets/links/HyperlinkEditDialog.h"

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;

IdeaTextLinkDialog::IdeaTextLinkDialog(QWidget *parent, bool modal, Qt::WindowFlags flags)
{
    openDialog(true, false, true, parent, modal, flags);
}

// The dialog belongs to its parent widget and keeps a pointer to this client: it goes
// with the client.
IdeaTextLinkDialog::~IdeaTextLinkDialog()
{
    delete dialog();
}

void IdeaTextLinkDialog::setup(const Orvan::UIUtil::AnchorTag &anchor, IdeaNode *idea,
                               Orvan::Document::DocumentObj *document)
{
    m_anchor = Orvan::UIUtil::UuidAnchorTag(anchor);
    m_idea = idea;
    m_document = document;
    refreshDialog();
}

QString IdeaTextLinkDialog::title() const
{
    return m_anchor.text();
}

QUrl IdeaTextLinkDialog::url() const
{
    return m_anchor.href();
}

bool IdeaTextLinkDialog::fileContained() const
{
    // A text link carries only an address and its text, so there is no file to report, and the two
    // file setters below discard their argument.
    return false;
}

QByteArray IdeaTextLinkDialog::fileBlob() const
{
    return QByteArray();
}

QMap<QUuid, QString> IdeaTextLinkDialog::ideas() const
{
    QMap<QUuid, QString> targets;
    // Either pointer may have turned null while the dialog runs, and the list is then empty. The
    // idea serves only for this check, since the targets are the ideas among the document node's
    // children.
    if (!m_idea || !m_document || !m_document->documentNode())
        return targets;
    for (Orvan::Document::Node *node : m_document->documentNode()->children()) {
        // Keyed by id, so two ideas with the same title both appear.
        if (const IdeaNode *idea = IdeaNode::castFromNode(node))
            targets.insert(idea->id(), idea->title());
    }
    return targets;
}

bool IdeaTextLinkDialog::isLocked() const
{
    return false;
}

void IdeaTextLinkDialog::setTitle(const QString &title)
{
    m_anchor.setText(title);
}

void IdeaTextLinkDialog::setURL(const QUrl &url)
{
    m_anchor.setHref(url);
}

void IdeaTextLinkDialog::setFileContained(const bool &)
{
}

void IdeaTextLinkDialog::setFileBlob(const QByteArray &)
{
}

QString IdeaTextLinkDialog::defaultFolder() const
{
    return Orvan::OrvanWidgets::programOptions()->userDocumentsFolder();
}

QString IdeaTextLinkDialog::documentFileName() const
{
    return m_document ? m_document->fileName() : QString();
}

QObject *IdeaTextLinkDialog::notifier() const
{
    // The dialog gets no object whose signals it could follow: the anchor changes only through
    // setup() and the setters above.
    return nullptr;
}

} // namespace DocUI
} // namespace Orvan
