#pragma once

#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/ideaeditor/IdeaEditorWidget.h"
#include "editors/ideaeditor/IdeaTitleEditor.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QUuid>

class QTextEdit;

namespace Orvan {
namespace Document {
class NodeWidgetActivationSelector;
}
namespace TView {

class IdeaHeadingIdView;

// One idea in the text view's column: its heading number and title on one row, the body of
// its kind below. It routes the parts' edge signals into focus moves inside the idea or
// requests to the column to move to the neighbouring idea, selects its idea when it takes
// the keyboard focus and shows the ribbon page of the idea's kind while it is active.
class IdeaEditor : public IdeaEditorWidget
{
    Q_OBJECT
public:
    IdeaEditor(QWidget *parent, OrvanBase::Container *container, UIUtil::ResourceContainer *resources,
               Document::LayeredNode *documentNode, const QUuid &ideaId, int layer);

    void setLayer(int layer) override;
    // At end: the body's last line; otherwise the title's first line.
    void focusAt(int column, bool atEnd) override;
    bool isShown() const override;
    void zoomIn(int steps) override;
    void zoomOut(int steps) override;

    // The idea's kind, -1 when the idea is gone.
    int ideaType() const;
    IdeaHeadingIdView *headingView() const;
    IdeaTitleEditor *titleEditor() const;
    IdeaBodyEditor *bodyEditor() const;
    // The text edit of each part; null when the part is missing or has none (the number's
    // until it is first shown).
    QTextEdit *headingTextEdit() const;
    QTextEdit *titleTextEdit() const;
    QTextEdit *bodyTextEdit() const;
    bool hasTextEdit() const;
    // Clears the background colour of a text idea's body text.
    void resetBodyTextBackgroundColor();

    // Flags of the find tool.
    enum FindFlag { FindWholeWords = 0x1, FindCaseSensitive = 0x2, FindForward = 0x4, FindMarkAll = 0x8 };
    // Marking answers the number of matches; a search 1 for a match, 0 for none, after which both
    // cursors are back at their starts so that the search moves on to the next idea.
    int find(const QString &text, int flags, bool giveFocus);
    void clearFindHighlights();

public slots:
    void handleOnActivated() override;
    void handleOnDeactivated() override;
    void refresh() override;
    void setSafe() override;

    void focusOnBodyEdit();
    void focusOnBodyEdit(int column);
    void focusOnTitleEdit(int column);
    void emitNextIdeaEditor(int column);
    void emitPreviousIdeaEditor(int column);
    void handleHeadingIdViewEnsureVisible(const QRect &rect);
    void handleTitleEditEnsureVisible(const QRect &rect);
    void handleBodyEditEnsureVisible(const QRect &rect);
    void handleIdeaTitleChanged(const QString &title);

signals:
    void anchorClicked(const QString &href);
    void anchorClicked(const QUuid &id);
    void anchorDoubleClicked(const QUuid &id);
    void nextIdeaEditor(const QUuid &id, int column);
    void previousIdeaEditor(const QUuid &id, int column);
    void ensureVisible(const QUuid &id, const QRect &rect);
    void selectionChanged(bool hasSelection);
    void resetAllTextBackgroundColor();

private:
    bool findIn(QTextEdit *edit, const QString &text, int flags, bool giveFocus);
    void emitEnsureVisibleOf(const QWidget *part, const QRect &rect);

    QPointer<IdeaHeadingIdView> m_headingView;
    QPointer<IdeaTitleEditor> m_titleEditor;
    QPointer<IdeaBodyEditor> m_bodyEditor;
    Document::NodeWidgetActivationSelector *m_selector = nullptr;
};

} // namespace TView
} // namespace Orvan
