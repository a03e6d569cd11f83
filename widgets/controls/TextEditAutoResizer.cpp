#include "widgets/controls/TextEditAutoResizer.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace Orvan {
namespace UIUtil {

TextEditAutoResizer::TextEditAutoResizer(QObject *edit, QFrame *widget, bool setMinimumWidth,
                                         bool setMinimumHeight, bool setMaximumWidth, bool setMaximumHeight,
                                         int minimumHeight, int minimumWidth, const char *name)
    : QObject(edit)
    , m_plainTextEdit(qobject_cast<QPlainTextEdit *>(edit))
    , m_widget(widget)
    , m_setMinimumWidth(setMinimumWidth)
    , m_setMinimumHeight(setMinimumHeight)
    , m_setMaximumWidth(setMaximumWidth)
    , m_setMaximumHeight(setMaximumHeight)
    , m_minimumHeight(minimumHeight)
    , m_minimumWidth(minimumWidth)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    if (!m_plainTextEdit)
        m_textEdit = qobject_cast<QTextEdit *>(edit);

    QTextDocument *document = nullptr;
    if (m_textEdit) {
        document = m_textEdit->document();
        connect(m_textEdit.data(), &QTextEdit::cursorPositionChanged, this, &TextEditAutoResizer::textEditChanged);
    } else if (m_plainTextEdit) {
        document = m_plainTextEdit->document();
        connect(m_plainTextEdit.data(), &QPlainTextEdit::cursorPositionChanged, this,
                &TextEditAutoResizer::textEditChanged);
    }
    if (document) {
        connect(document, &QTextDocument::contentsChanged, this, &TextEditAutoResizer::textEditChanged);
        connect(document, &QTextDocument::documentLayoutChanged, this, &TextEditAutoResizer::textEditChanged);
        connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &TextEditAutoResizer::textEditChanged);
    }
    textEditChanged();
}

void TextEditAutoResizer::textEditChanged()
{
    QWidget *edit = m_textEdit ? static_cast<QWidget *>(m_textEdit.data()) : m_plainTextEdit.data();
    if (!m_widget || !edit)
        return;
    // Wrapped text is measured at the width it is shown at, so only while shown; text that
    // never wraps measures the same hidden, and a number measured before its first showing
    // spares the row it stands in a layout at a width it will not keep.
    const bool wraps = m_textEdit ? m_textEdit->lineWrapMode() != QTextEdit::NoWrap
                                  : m_plainTextEdit->lineWrapMode() != QPlainTextEdit::NoWrap;
    if (wraps && (!edit->isVisible() || edit->width() == 0))
        return;
    QSize documentSize;
    if (m_textEdit) {
        documentSize = m_textEdit->document()->size().toSize();
    } else {
        // A plain text layout measures its height in lines, not pixels.
        QTextDocument *document = m_plainTextEdit->document();
        const QSizeF lines = document->size();
        const double lineHeight = QFontMetricsF(document->defaultFont()).lineSpacing();
        documentSize = QSize(int(std::lround(lines.width())),
                             int(std::lround(lines.height() * lineHeight + 2 * document->documentMargin())));
    }
    // The whole document fits: a pixel less would leave a scroll range of one pixel, and a
    // scroll bar beside a one-line title.
    const QRect frame = m_widget->frameRect();
    const QRect contents = m_widget->contentsRect();
    const int width = qMax(m_minimumWidth, documentSize.width() + frame.width() - contents.width());
    const int height = qMax(m_minimumHeight, documentSize.height() + frame.height() - contents.height());
    if (m_setMinimumHeight)
        m_widget->setMinimumHeight(height);
    if (m_setMinimumWidth)
        m_widget->setMinimumWidth(width);
    if (m_setMaximumHeight)
        m_widget->setMaximumHeight(height);
    if (m_setMaximumWidth)
        m_widget->setMaximumWidth(width);
}

} // namespace UIUtil
} // namespace Orvan
