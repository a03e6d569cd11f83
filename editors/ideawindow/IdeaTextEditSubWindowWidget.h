#pragma once

#include "editors/windows/DocUISubWindowWidget.h"

#include <QPointer>

class QAction;

namespace Orvan {
namespace DocUI {

class IdeaProjectItemEditWidget;
class IdeaTextEditMainWidget;

// The floating window of a text idea: the idea's text editor window and, below it, the
// idea's project data, shown by a toggle of the "Extra Actions" tools. It remembers where
// the text cursor stood.
class IdeaTextEditSubWindowWidget : public DocUISubWindowWidget
{
public:
    IdeaTextEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                Orvan::OrvanBase::Container *container,
                                Orvan::UIUtil::ResourceContainer *resources, const QString &title);
    ~IdeaTextEditSubWindowWidget() override;

    void showUI() override;
    void closeUI() override;
    void hideUI() override;
    void setSafe() override;
    // The text cursor's position; invalid without an editor.
    QVariant saveState() override;
    void restoreState(const QVariant &state) override;

    IdeaTextEditMainWidget *textWindow() const;
    IdeaProjectItemEditWidget *projectForm() const;
    QAction *projectToggle() const;

private:
    QPointer<IdeaTextEditMainWidget> m_window;
    QPointer<IdeaProjectItemEditWidget> m_projectForm;
    QPointer<QAction> m_projectToggle;
};

} // namespace DocUI
} // namespace Orvan
