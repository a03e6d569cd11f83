#pragma once

#include "editors/windows/DocUISubWindowWidget.h"

#include <QPointer>

namespace Orvan {
namespace DocUI {

class IdeaImageEdit;

// The floating window of an image idea: its image editor with the title line, the
// information row and, where references are part of the program, the reference tab.
class IdeaImageEditSubWindowWidget : public DocUISubWindowWidget
{
    Q_OBJECT
public:
    IdeaImageEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                 Orvan::OrvanBase::Container *container,
                                 Orvan::UIUtil::ResourceContainer *resources, const QString &title);
    ~IdeaImageEditSubWindowWidget() override;

    void showUI() override;
    void closeUI() override;
    void hideUI() override;
    void setSafe() override;

    IdeaImageEdit *editor() const;

private:
    QPointer<IdeaImageEdit> m_editor;
};

} // namespace DocUI
} // namespace Orvan
