#pragma once

#include "editors/windows/DocUISubWindowWidget.h"

#include <QPointer>

namespace Orvan {
namespace DocUI {

class IdeaListView;

// The floating window of a list idea over the map: the list's view with its title line and
// close button. The view's jumps leave through the window's anchor signals.
class IdeaListViewSubWindowWidget : public DocUISubWindowWidget
{
    Q_OBJECT
public:
    ~IdeaListViewSubWindowWidget() override;

    void showUI() override;
    void closeUI() override;
    void hideUI() override;
    void setSafe() override;

    IdeaListView *view() const;

protected:
    IdeaListViewSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                Orvan::OrvanBase::Container *container,
                                Orvan::UIUtil::ResourceContainer *resources, const QString &title);
    // Puts the view, made with this window as its parent, into the window.
    void setView(IdeaListView *view);

private:
    QPointer<IdeaListView> m_view;
};

// The window of a reference list idea.
class IdeaBibViewSubWindowWidget : public IdeaListViewSubWindowWidget
{
    Q_OBJECT
public:
    IdeaBibViewSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                               Orvan::OrvanBase::Container *container,
                               Orvan::UIUtil::ResourceContainer *resources, const QString &title);
};

// The window of a table-of-contents idea.
class IdeaTOCViewSubWindowWidget : public IdeaListViewSubWindowWidget
{
    Q_OBJECT
public:
    IdeaTOCViewSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                               Orvan::OrvanBase::Container *container,
                               Orvan::UIUtil::ResourceContainer *resources, const QString &title);
};

// The window of a list-of-images idea.
class IdeaLOIViewSubWindowWidget : public IdeaListViewSubWindowWidget
{
    Q_OBJECT
public:
    IdeaLOIViewSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                               Orvan::OrvanBase::Container *container,
                               Orvan::UIUtil::ResourceContainer *resources, const QString &title);
};

// The window of a list-of-tables idea.
class IdeaLOTViewSubWindowWidget : public IdeaListViewSubWindowWidget
{
    Q_OBJECT
public:
    IdeaLOTViewSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                               Orvan::OrvanBase::Container *container,
                               Orvan::UIUtil::ResourceContainer *resources, const QString &title);
};

} // namespace DocUI
} // namespace Orvan
