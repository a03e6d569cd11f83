#pragma once

#include <QObject>
#include <QPointer>

class QFrame;
class QPlainTextEdit;
class QTextEdit;

namespace Orvan {
namespace UIUtil {

// Keeps a widget sized to the document of a text edit, so that an editor grows and shrinks
// with its text; never below the given minimum width and height.
class TextEditAutoResizer : public QObject
{
    Q_OBJECT
public:
    // edit: a QTextEdit or a QPlainTextEdit; widget: the frame to resize (often the edit).
    TextEditAutoResizer(QObject *edit, QFrame *widget, bool setMinimumWidth, bool setMinimumHeight,
                        bool setMaximumWidth, bool setMaximumHeight, int minimumHeight, int minimumWidth,
                        const char *name = nullptr);

public slots:
    void textEditChanged();

private:
    QPointer<QTextEdit> m_textEdit;
    QPointer<QPlainTextEdit> m_plainTextEdit;
    QPointer<QFrame> m_widget;
    bool m_setMinimumWidth;
    bool m_setMinimumHeight;
    bool m_setMaximumWidth;
    bool m_setMaximumHeight;
    int m_minimumHeight;
    int m_minimumWidth;
};

} // namespace UIUtil
} // namespace Orvan
