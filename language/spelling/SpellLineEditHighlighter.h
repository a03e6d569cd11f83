#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace Orvan {
namespace SpellCheckerLib {

class SpellChecker;

// Underlines the rejected words of a line edit. A line edit has no syntax highlighter, so the
// underlines travel as text formats of an input-method event without text.
class SpellLineEditHighlighter : public QObject
{
    Q_OBJECT
public:
    SpellLineEditHighlighter(QLineEdit *edit, SpellChecker *checker);
    ~SpellLineEditHighlighter() override;

    bool isEnabled() const { return m_enabled; }

public slots:
    void rehighlight();
    void enable();
    void disable();
    void handleCursorPositionChanged(int oldPosition, int newPosition);

private:
    QPointer<QLineEdit> m_edit;
    QPointer<SpellChecker> m_checker;
    bool m_enabled = true;
    int m_cursorPosition = 0;
};

} // namespace SpellCheckerLib
} // namespace Orvan
