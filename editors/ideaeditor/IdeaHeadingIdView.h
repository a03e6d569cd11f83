#pragma once

#include "editors/ideaeditor/IdeaEditorWidget.h"
#include "framework/managers/ManagedFocusView.h"
#include "framework/views/EditView.h"

#include <QPointer>

class QFocusEvent;
class QShowEvent;

namespace Orvan {
namespace TextEditUI {
class TextEdit;
}
namespace UIUtil {
class TextEditAutoResizer;
}

namespace TView {

// An idea's heading number (such as 2.1.3) in front of its title in the text view: read
// only, in the font and colour of the idea's heading level, as wide as its text and shown
// only where the document's settings number that kind of idea at that level. The number is
// the idea's; the view reads it again whenever something that changes it is signalled.
class IdeaHeadingIdView : public IdeaEditorWidget, public EditMan::EditView, public ViewMan::ManagedFocusView
{
    Q_OBJECT
public:
    IdeaHeadingIdView(QWidget *parent, OrvanBase::Container *container, UIUtil::ResourceContainer *resources,
                      Document::LayeredNode *documentNode, const QUuid &ideaId, int layer);
    ~IdeaHeadingIdView() override;

    // Null until the number is first shown.
    QTextEdit *textEdit() const override;
    bool usesTitleColors() const override;
    bool isShown() const override;
    void zoomIn(int steps) override;
    void zoomOut(int steps) override;
    void setVisible(bool visible) override;
    void handleOnActivated() override;
    void handleOnDeactivated() override;

    bool canCopy() const override;
    void copy() override;
    bool canSelectAll() const override;
    void selectAll() override;
    bool hasSelection() const override;
    bool canShowParagraphStructure() const override;
    void setShowParagraphStructure(bool on) override;
    bool showsParagraphStructure() const override;

public slots:
    void refresh() override;
    // The number is never written back.
    void setSafe() override;

    void handleIncludeLabelNumbersInTextChanged(bool on);
    void handleIncludeIdeaTitlesInTextChanged(bool on);
    void handleIdeaTitlesMaxLevelChanged(int level);
    void handleLabelNumbersMaxLevelChanged(int level);
    void handleTextViewHeadingFontChanged(int level, const QFont &font);
    void handleTextViewHeadingColorChanged(int level, const QColor &colour);
    void handleTextViewHeadingStyleChanged(const QString &style);
    void handleIdeaTitlesUseColorChanged(bool on);
    void handleIdeaTitlesUseTextColorChanged(bool on);
    void handleIdeaTitlesUseFillColorChanged(bool on);
    void handleIdeaTypeUsesLabelChanged(int kind, bool uses);

    void handleIdeaNodeLevelChanged(const QUuid &id, int layer, int level) override;
    void handleIdeaNodePriorityChanged(const QUuid &id, int layer, int priority) override;
    void handleIdeaNodeHeadingIdChanged(const QUuid &id, int layer, const QString &headingId) override;
    void handleIdeaNodeShowTitleInTextViewChanged(const QUuid &id, int layer, bool show) override;
    void handleDrawableNodeVisibilityChanged(const QUuid &id, int layer, bool visible) override;
    void handleDrawableNodeShowInTextViewChanged(const QUuid &id, int layer, bool show) override;
    void handleIdeaNodeTypeConverted() override;
    void handleDrawableNodeTextColorChanged(const QUuid &id, const QColor &colour) override;
    void handleDrawableNodeFillColorChanged(const QUuid &id, const QColor &colour) override;

signals:
    void selectionChanged();
    void selectionChanged(bool hasSelection);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void makeEdit();
    // The number's text and look, from the idea; showNumber() is both.
    void showNumber();
    void showLook();
    void showText();

    QPointer<TextEditUI::TextEdit> m_edit;
    UIUtil::TextEditAutoResizer *m_resizer = nullptr;
    // Zoom steps asked for before the number's edit was made.
    int m_pendingZoom = 0;
};

} // namespace TView
} // namespace Orvan
