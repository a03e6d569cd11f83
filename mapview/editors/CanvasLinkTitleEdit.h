#pragma once

#include "mapview/editors/CanvasTitleEdit.h"

#include <QPointer>

namespace Orvan {
namespace MMView {

class CanvasLinkNode;
class CanvasLinkTitleTextEdit;

// The title editor of a link: a centred box over the link's title. While it is open the
// link stands above every other item and its own title is hidden.
class CanvasLinkTitleEdit : public CanvasTitleEdit
{
    Q_OBJECT
public:
    explicit CanvasLinkTitleEdit(CanvasLinkNode *item);
    ~CanvasLinkTitleEdit() override;

    void show() override;
    void hide() override;
    void setFont(const QFont &font) override;
    void setColors(const QColor &, const QColor &, const QColor &) override {}
    void setBackgroundColor(const QColor &colour) override;
    void setTextColor(const QColor &colour) override;
    void setFrameStyle(int) override {}
    void setLineWidth(int) override {}
    QSizeF size() const override;
    void setText(const QString &text) override;
    QString text() const override;
    QMenu *createContextMenu(const QPoint &pos) override;
    QTextEdit *textWidget() const override;
    CanvasLinkTitleTextEdit *linkTextWidget() const { return m_textEdit; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CanvasLinkTitleTextEdit *m_textEdit;
    QPointer<CanvasLinkNode> m_linkItem;
    double m_savedLinkZ = 0;
};

} // namespace MMView
} // namespace Orvan
