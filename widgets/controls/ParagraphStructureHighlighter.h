#pragma once

#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextEdit;

namespace Orvan {
namespace UIUtil {

// Marks the first, the middle and the last sentences of every paragraph in three element
// colours, as a writing aid. The style is a paragraph-structure style value: 0 background,
// 1 text colour, 2 underline, 3 wave underline, 4 dash/dot/dash-dot underlines.
class ParagraphStructureHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit ParagraphStructureHighlighter(QTextEdit *edit);

    int style() const { return m_style; }
    QColor elementColor(int element) const;

    // The character format that marks the element (0 first, 1 middle, 2 last sentence) in
    // the current style; empty for an unknown style.
    QTextCharFormat elementFormat(int element) const;

public slots:
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    void setStyle(int style);
    void setElementColor(int element, const QColor &colour);

protected:
    void highlightBlock(const QString &text) override;

private:
    bool m_enabled = true;
    int m_style = 0;
    QColor m_colors[3];
};

} // namespace UIUtil
} // namespace Orvan
