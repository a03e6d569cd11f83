#pragma once

#include <QPointer>
#include <QTextEdit>

namespace Orvan {
namespace MMView {

class CanvasLinkTitle;

// The text widget of a link's title editor: a boxed, centred editor that grows in the
// 1.6 : 1 format of link titles, and lets the link's title wrap at its width.
class CanvasLinkTitleTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    static constexpr double AspectRatio = 1.6;
    static constexpr int MinimumWidth = 100;
    static constexpr int MinimumHeight = 20;

    CanvasLinkTitleTextEdit();
    ~CanvasLinkTitleTextEdit() override;

    void setLinkTitle(CanvasLinkTitle *title);
    CanvasLinkTitle *linkTitle() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void growToDocument();
    void followWidth(int width);

    QPointer<CanvasLinkTitle> m_linkTitle;
};

} // namespace MMView
} // namespace Orvan
