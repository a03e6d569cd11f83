#pragma once

#include "editors/windows/DocUISubWindowWidget.h"

#include <QPointer>

namespace Orvan {
namespace DocUI {

class IdeaTableEditMainWidget;

// The floating window of a table idea: the idea's table editor window, filling it.
class IdeaTableEditSubWindowWidget : public DocUISubWindowWidget
{
public:
    IdeaTableEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                 Orvan::OrvanBase::Container *container,
                                 Orvan::UIUtil::ResourceContainer *resources, const QString &title);
    ~IdeaTableEditSubWindowWidget() override;

    void showUI() override;
    void closeUI() override;
    void hideUI() override;
    void setSafe() override;
    void focusTitle() override;

    IdeaTableEditMainWidget *tableWindow() const;

    // The width a new window opens with where nothing is remembered.
    static QSize initialSize();

private:
    QPointer<IdeaTableEditMainWidget> m_window;
};

} // namespace DocUI
} // namespace Orvan
