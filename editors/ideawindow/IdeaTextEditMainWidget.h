#pragma once

#include "editors/texteditor/TextEditMainWidget.h"
#include "framework/views/DictionaryView.h"
#include "framework/views/IdeaNodeTextEditRefView.h"
#include "framework/views/PhraseBankView.h"
#include "framework/views/PrintView.h"

#include <QPointer>
#include <QString>
#include <QUuid>

class QAction;
class QLCDNumber;
class QToolBar;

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
namespace SpeechLib {
class SpeechControllerIF;
class SpeechTextEditIF;
}
namespace OrvanWidgets {
class AnimatedAction;
class SpellCheckerToolButtonMenu;
}

namespace DocUI {

class IdeaTextEditWidget;

// The text editor window turned into the editor of one text idea: its editor is the
// idea's own, so every edit is an undoable step of the idea. It adds the "Extra Actions"
// tools (references, spelling, speech, phrase bank, word count), follows the idea's title
// and lock, and is the print, reference, phrase-bank and dictionary view of its window
// while it has the focus.
class IdeaTextEditMainWidget : public Orvan::TextEditUI::TextEditMainWidget,
                               public Orvan::PrintMan::PrintView,
                               public Orvan::RefMan::IdeaNodeTextEditRefView,
                               public Orvan::PhraseBankMan::PhraseBankView,
                               public Orvan::SpellMan::DictionaryView
{
    Q_OBJECT
public:
    // A negative button size takes the text-editor option.
    IdeaTextEditMainWidget(Orvan::Document::IdeaNode *idea, Orvan::OrvanBase::Container *container,
                           Orvan::UIUtil::ResourceContainer *resources, QWidget *parent, const QString &caption,
                           int buttonSize);
    ~IdeaTextEditMainWidget() override;

    Orvan::Document::IdeaNode *idea() const;
    IdeaTextEditWidget *ideaEditor() const;
    QToolBar *extraToolBar() const;
    QAction *addReferenceAction() const;
    QAction *speakAction() const;
    QAction *phraseBankAction() const;
    Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *spellMenu() const;
    QLCDNumber *wordCountDisplay() const;
    Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *statusMenu() const;

    // Hands what the editor holds to the idea; the editor passes every change on at once,
    // so there is nothing left to hand over.
    virtual void setSafe() override;
    using TextEditMainWidget::setReadOnly;

    // The print view.
    QList<QPicture> printPages(const QRect &page, bool withAllTitles, QProgressDialog *progress) override;
    bool needsPageNumbers() override;
    void updatePageNumbers(const QRect &page) override;
    QObject *printSettings() override;
    QString printDocName() override;
    void printMessage(int level, const QString &text) override;
    bool canPrintWithAllTitles() override;
    bool prefersLandscape() override;

    // The reference view.
    QObject *currentIdea() const override;
    void insertCitation(QObject *reference) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    // The phrase-bank view. Phrases go in at the text cursor even while the editor is
    // read-only; without an editor nothing is taken and the answer is false.
    bool canInsertPhrase() const override;
    bool insertPhrase(const QString &phrase, const QString &phrasePath) override;
    void setPhrasePath(const QString &path) override;
    QString phrasePath() const override;

    // The dictionary view: only an editable editor takes words.
    bool canUseDictionary() const override;
    bool insertText(const QString &text) override;
    QString selectedText() const override;

public slots:
    void handleSpellCheck();
    void handleSpellCheckDone();
    void setSpellCheckEnabled();
    void handleSpeak(bool on);
    void handleSpeakDone();
    void setSpeechToolTips(bool enabled);
    void handleAddReferenceClicked();
    void onIdeaNodeTitleChanged(const QString &title);
    void onIdeaNodeContentsChanged();
    void handleOpenPhrasebankClicked();
    void handleOpenDictionaryClicked();
    void handleChangeBackgroundColorClicked();
    void handleIdeaDoneChanged(bool done);
    void fileClose() override;
    void filePrint() override;
    // The idea's edits are steps of its document: undo and redo take those, as the document
    // window's commands do.
    void editUndo() override;
    void editRedo() override;
    void handleUndoAvailable(bool available) override;
    void handleRedoAvailable(bool available) override;
    virtual void setReadOnly(const QUuid &id, bool readOnly);
    void handleIdeaStatusChanged(const QUuid &id, int status);
    // index: the chosen entry of the status menu.
    void handleIdeaStatusTriggered(int index);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Leaves Undo and Redo keys to the window's commands, which take the document's steps: the
    // editor keeps no history of its own to take them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTextViewStyle(const Orvan::Document::TextViewStyle *style);
    // Inserts the text at the cursor, which ends after it.
    void insertAtCursor(const QString &text);
    void createIdeaTools();

    QPointer<Orvan::OrvanBase::Container> m_container;
    QPointer<Orvan::OrvanWidgets::SpellCheckerToolButtonMenu> m_spellMenu;
    QPointer<Orvan::OrvanWidgets::AnimatedAction> m_speakAction;
    QPointer<Orvan::SpeechLib::SpeechTextEditIF> m_speechAdapter;
    QPointer<Orvan::SpeechLib::SpeechControllerIF> m_speechController;
    QPointer<QAction> m_addReferenceAction;
    QPointer<QAction> m_phraseBankAction;
    QPointer<Orvan::Document::IdeaNode> m_idea;
    QPointer<Orvan::Document::DocumentObj> m_document;
    QPointer<QToolBar> m_extraToolBar;
    QPointer<QLCDNumber> m_wordCount;
    QPointer<Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu> m_statusMenu;
};

} // namespace DocUI
} // namespace Orvan
