#pragma once

#include "editors/windows/DocUISubWindowWidget.h"

#include <QPointer>

namespace Orvan {
namespace DocUI {

class HyperlinkIdeaEdit;

// The floating window of a hyperlink idea: its editor with the title field. It keeps the
// size its layout gives it unless a record of an earlier window says otherwise.
class HyperlinkIdeaEditSubWindowWidget : public DocUISubWindowWidget
{
    Q_OBJECT
public:
    HyperlinkIdeaEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                     Orvan::OrvanBase::Container *container,
                                     Orvan::UIUtil::ResourceContainer *resources, const QString &title);
    ~HyperlinkIdeaEditSubWindowWidget() override;

    bool usesInitialSize() override;
    void showUI() override;
    void closeUI() override;
    void hideUI() override;
    void setSafe() override;
    void focusTitle() override;

    HyperlinkIdeaEdit *editor() const;

private:
    QPointer<HyperlinkIdeaEdit> m_editor;
};

} // namespace DocUI
} // namespace Orvan
