#pragma once

#include "tables/window/TableEditMainWidget.h"

#include <QPointer>
#include <QUuid>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
class TextViewStyle;
}
namespace OrvanBase {
class Container;
}
namespace DocUI {

class IdeaBibRefEdit;
class IdeaTableEditWidget;

// The table editor window turned into the editor of one table idea: its editor works on the
// idea's own table, and above it stand the idea's title, table set and caption, with a
// button that shows the idea's reference data below. Every change goes to the idea through
// its undoable setters; the window turns read-only while the idea is locked.
class IdeaTableEditMainWidget : public Orvan::TableEditUI::TableEditMainWidget
{
    Q_OBJECT
public:
    // A negative button size takes the default.
    IdeaTableEditMainWidget(Orvan::Document::IdeaNode *idea, Orvan::OrvanBase::Container *container,
                            Orvan::UIUtil::ResourceContainer *resources, QWidget *parent, const QString &caption,
                            int buttonSize);
    ~IdeaTableEditMainWidget() override;

    Orvan::Document::IdeaNode *idea() const;
    IdeaTableEditWidget *ideaEditor() const;
    QLineEdit *titleEdit() const;
    QComboBox *tableSetCombo() const;
    QLineEdit *captionEdit() const;
    QToolButton *referenceButton() const;
    IdeaBibRefEdit *referenceEditor() const;

    // The editor passes every change to the idea at once: nothing is left to hand over.
    virtual void setSafe();
    using TableEditMainWidget::setReadOnly;

public slots:
    void onTitleEditingFinished();
    void onCaptionEditingFinished();
    void handleEditBibRefClicked();
    void handleTableSetChanged(const QUuid &id, int set);
    void handleCaptionChanged(const QUuid &id, const QString &caption);
    void fileClose() override;
    virtual void setReadOnly(const QUuid &id, bool readOnly);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void applyTextViewStyle(const Orvan::Document::TextViewStyle *style);
    void createIdeaTools();

    QPointer<Orvan::OrvanBase::Container> m_container;
    QPointer<Orvan::Document::IdeaNode> m_idea;
    QPointer<Orvan::Document::DocumentObj> m_document;
    QPointer<QLineEdit> m_titleEdit;
    QPointer<QComboBox> m_tableSetCombo;
    QPointer<QLineEdit> m_captionEdit;
    QPointer<QToolButton> m_referenceButton;
    QPointer<IdeaBibRefEdit> m_referenceEditor;
};

} // namespace DocUI
} // namespace Orvan
