#pragma once

#include "mapview/editors/CanvasTitleEdit.h"

#include <QElapsedTimer>

namespace Orvan {
namespace MMView {

class CanvasIdeaNode;
class CanvasIdeaTitleTextEdit;

// The title editor of an idea: several lines over the idea's own shape. Its text is the
// title as one line, white space simplified.
class CanvasIdeaTitleEdit : public CanvasTitleEdit
{
    Q_OBJECT
public:
    CanvasIdeaTitleEdit(CanvasIdeaNode *item, bool iconInBackground, double iconBrightness);
    ~CanvasIdeaTitleEdit() override;

    void show() override;
    void hide() override;
    void setFont(const QFont &font) override;
    void setColors(const QColor &background, const QColor &selectionBackground,
                   const QColor &selectionText) override;
    void setBackgroundColor(const QColor &colour) override;
    void setTextColor(const QColor &colour) override;
    void setFrameStyle(int style) override;
    void setLineWidth(int width) override;
    void setMinimumSize(const QSizeF &size) override;
    void setMaximumSize(const QSizeF &size) override;
    QSizeF size() const override;
    void setText(const QString &text) override;
    QString text() const override;
    QMenu *createContextMenu(const QPoint &pos) override;
    QTextEdit *textWidget() const override;
    CanvasIdeaTitleTextEdit *ideaTextWidget() const { return m_textEdit; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The action of a second click, and the end of the edit: only with a title to act on.
    void launchAndClose();
    static int doubleClickInterval();

    CanvasIdeaTitleTextEdit *m_textEdit;
    QElapsedTimer m_shownAt;
};

} // namespace MMView
} // namespace Orvan
