#pragma once

#include "framework/views/IdeaNodeTableEditRefView.h"
#include "framework/views/PrintView.h"
#include "tables/model/CellCoords.h"
#include "tables/window/TableEditMainWidget.h"

#include <QPointer>
#include <QUuid>

class QAction;
class QComboBox;
class QLCDNumber;
class QLineEdit;
class QToolBar;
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
namespace IdeaStatusMan {
class IdeaStatusToolButtonMenu;
}
namespace OrvanWidgets {
class AnimatedAction;
class SpellCheckerToolButtonMenu;
}
namespace DocUI {

class IdeaBibRefEdit;
class IdeaTableEditWidget;

// The table editor window turned into the editor of one table idea: its editor works on the
// idea's own table, and above it stand the idea's title, table set and caption, with a
// button that shows the idea's reference data below, and the "Extra Actions" tools. Every
// change goes to the idea through its undoable setters; the window turns read-only while
// the idea is locked. It is the print and reference view of its window while focused.
class IdeaTableEditMainWidget : public Orvan::TableEditUI::TableEditMainWidget,
                                public Orvan::PrintMan::PrintView,
                                public Orvan::RefMan::IdeaNodeTableEditRefView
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
    QToolBar *extraToolBar() const;
    QAction *addReferenceAction() const;
    QAction *speakAction() const;
    Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *spellMenu() const;
    QLCDNumber *wordCountDisplay() const;
    Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *statusMenu() const;

    // The editor passes every change to the idea at once: nothing is left to hand over.
    void setSafe() override;
    using TableEditMainWidget::setReadOnly;

    // The print view: the table as the text view would print it, on landscape pages.
    QList<QPicture> printPages(const QRect &page, bool withAllTitles, QProgressDialog *progress) override;
    QObject *printSettings() override;
    QString printDocName() override;
    void printMessage(int level, const QString &text) override;
    bool prefersLandscape() override;
    QString orientationNote() override;
    // Prints through the window's print manager; nothing without one.
    void print();
    // The print service's preview of the table's pages, with Print and Page Setup.
    void filePrintPreview() override;

    // The reference view: references go to one current cell.
    QObject *currentIdea() const override;
    bool canEditBibRef() const override;
    void editBibRef() override;
    bool hasCurrentCell() const override;
    // Cells take no references to ideas.
    void insertCitation(QObject *idea) override;
    // The top-left cell of a selection of exactly one existing cell, else invalid coordinates.
    Orvan::TableLib::CellCoords currentCell() const;
    void setCurrentCell(const Orvan::TableLib::CellCoords &cell);

signals:
    void message(int level, const QString &text);

public slots:
    void handleSpellCheck();
    void handleSpellCheckDone();
    // What speaking a table says is not settled: the action only toggles.
    void handleSpeak(bool on);
    void handleSpeakDone();
    void handleAddReferenceClicked();
    void onIdeaNodeContentsChanged();
    void handleChangeBackgroundColorClicked();
    void handleIdeaDoneChanged(bool done);
    void handleIdeaStatusChanged(const QUuid &id, int status);
    // index: the chosen entry of the status menu.
    void handleIdeaStatusTriggered(int index);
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
    void createExtraActions();

    QPointer<Orvan::OrvanBase::Container> m_container;
    QPointer<Orvan::Document::IdeaNode> m_idea;
    QPointer<Orvan::Document::DocumentObj> m_document;
    QPointer<QLineEdit> m_titleEdit;
    QPointer<QComboBox> m_tableSetCombo;
    QPointer<QLineEdit> m_captionEdit;
    QPointer<QToolButton> m_referenceButton;
    QPointer<IdeaBibRefEdit> m_referenceEditor;
    QPointer<QToolBar> m_extraToolBar;
    QPointer<QAction> m_addReferenceAction;
    QPointer<Orvan::OrvanWidgets::AnimatedAction> m_speakAction;
    QPointer<Orvan::OrvanWidgets::SpellCheckerToolButtonMenu> m_spellMenu;
    QPointer<QLCDNumber> m_wordCount;
    QPointer<Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu> m_statusMenu;
};

} // namespace DocUI
} // namespace Orvan
