#pragma once

#include "editors/windows/DocUIWidget.h"
#include "widgets/windows/SDISubWindowWidget.h"

#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariant>

namespace Orvan {
namespace OrvanBase {
class Container;
}
namespace UIUtil {
class ResourceContainer;
}

namespace DocUI {

// The floating window of one idea's editor: a tool window of its document window that
// deletes itself when closed. Closing first hands pending input to the idea, then has the
// editor factory remember where the window stood (relative to the document window), how
// large it was, its title and an editor state, so that it reopens the same way.
class DocUISubWindowWidget : public Orvan::OrvanWidgets::SDISubWindowWidget, public DocUIWidget
{
    Q_OBJECT
public:
    // parent is the document window (or null: then nothing is remembered).
    DocUISubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                         Orvan::OrvanBase::Container *container,
                         Orvan::UIUtil::ResourceContainer *resources, const QString &title);
    ~DocUISubWindowWidget() override;

    // Whether the factory gives a window without a record its initial size.
    virtual bool usesInitialSize();
    virtual void showUI() = 0;
    virtual void closeUI() = 0;
    virtual void hideUI() = 0;
    // Hands input still held by the editor to the idea.
    virtual void setSafe() = 0;
    virtual QVariant saveState();
    virtual void restoreState(const QVariant &state);
    // Puts the focus in the window's title line with its text selected, so that what is typed
    // next names the idea, as it does for every new idea; windows without one do nothing.
    virtual void focusTitle() {}

    // The document window's identity; null without a document window.
    QUuid windowId() const;
    QWidget *parentWindow() const { return m_parentWindow.data(); }
    Orvan::OrvanBase::Container *container() const;
    Orvan::UIUtil::ResourceContainer *resources() const { return m_resources; }

signals:
    void anchorClicked(const QUuid &id);
    void anchorDoubleClicked(const QUuid &id);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_parentWindow;
    Orvan::UIUtil::ResourceContainer *m_resources;
    QPointer<Orvan::OrvanBase::Container> m_container;
};

} // namespace DocUI
} // namespace Orvan
