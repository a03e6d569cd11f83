#pragma once

#include "editors/windows/DocUIWidget.h"
#include "widgets/links/HyperlinkEditWidget.h"

#include <QPointer>

namespace Orvan {
namespace OrvanBase {
class Container;
}

namespace DocUI {

// The hyperlink editor bound to a hyperlink idea: it keeps no copy of the link, reads
// every value from the idea, writes every change as an undoable step of the idea and
// follows the idea's change signals.
class HyperlinkIdeaEdit : public Orvan::OrvanUtil::HyperlinkEditWidget, public DocUIWidget
{
    Q_OBJECT
public:
    // Embedded under the idea's heading the title field is left out (showTitle false).
    HyperlinkIdeaEdit(Orvan::OrvanBase::Container *container, Orvan::Document::IdeaNode *idea,
                      QWidget *parent, bool showTitle);
    ~HyperlinkIdeaEdit() override;

    void setTitle(const QString &title) override;
    QString title() const override;
    void setURL(const QUrl &url) override;
    QUrl url() const override;
    void setFileContained(bool contained) override;
    bool fileContained() const override;
    bool fileCanBeContained() const override;
    bool isLocked() const override;
    void setFileBlob(const QByteArray &bytes) override;
    QByteArray fileBlob() const override;
    QString defaultFolder() const override;
    QString documentFileName() const override;
    // The idea's siblings as "<title> (<kind>)", the hyperlink idea itself left out.
    QMap<QUuid, QString> ideas() const override;
    void launch() override;

private:
    QPointer<Orvan::OrvanBase::Container> m_container;
};

} // namespace DocUI
} // namespace Orvan
