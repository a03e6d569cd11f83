#pragma once

#include "editors/windows/DocUISubWindowWidget.h"

#include <QPointer>

namespace Orvan {
namespace DocUI {

class IdeaBibRefEdit;

// The floating window of a reference idea: its reference editor with the title line.
class IdeaBibRefEditSubWindowWidget : public DocUISubWindowWidget
{
    Q_OBJECT
public:
    IdeaBibRefEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                  Orvan::OrvanBase::Container *container,
                                  Orvan::UIUtil::ResourceContainer *resources, const QString &title);
    ~IdeaBibRefEditSubWindowWidget() override;

    void showUI() override;
    void closeUI() override;
    void hideUI() override;
    void setSafe() override;

    IdeaBibRefEdit *editor() const;

private:
    QPointer<IdeaBibRefEdit> m_editor;
};

} // namespace DocUI
} // namespace Orvan
