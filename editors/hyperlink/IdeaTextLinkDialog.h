#pragma once

#include "richtext/UuidAnchorTag.h"
#include "widgets/links/HyperlinkEditDialogClient.h"

#include <QPointer>
#include <Qt>

class QWidget;

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
}

namespace DocUI {

// Lets the hyperlink dialog edit one link inside an idea's rich text: a web or file
// address, or any idea of the document. The link's text is its title; the dialog offers
// no contained file.
class IdeaTextLinkDialog : public Orvan::OrvanUtil::HyperlinkEditDialogClient
{
public:
    // The editors pass modal true and no flags.
    IdeaTextLinkDialog(QWidget *parent, bool modal, Qt::WindowFlags flags = Qt::WindowFlags());
    ~IdeaTextLinkDialog() override;

    // The anchor to edit, the idea whose text holds it and that idea's document.
    void setup(const Orvan::UIUtil::AnchorTag &anchor, Orvan::Document::IdeaNode *idea,
               Orvan::Document::DocumentObj *document);
    // After an accepted dialog: the edited link.
    Orvan::UIUtil::AnchorTag anchor() const { return m_anchor; }

    QString title() const override;
    QUrl url() const override;
    bool fileContained() const override;
    QByteArray fileBlob() const override;
    // Every idea of the document by its title, the one holding the link included.
    QMap<QUuid, QString> ideas() const override;
    bool isLocked() const override;
    void setTitle(const QString &title) override;
    void setURL(const QUrl &url) override;
    void setFileContained(const bool &contained) override;
    void setFileBlob(const QByteArray &bytes) override;
    QString defaultFolder() const override;
    QString documentFileName() const override;
    QObject *notifier() const override;

private:
    Orvan::UIUtil::UuidAnchorTag m_anchor;
    // Guarded: the dialog runs its own event loop, in which either may go.
    QPointer<Orvan::Document::IdeaNode> m_idea;
    QPointer<Orvan::Document::DocumentObj> m_document;
};

} // namespace DocUI
} // namespace Orvan
