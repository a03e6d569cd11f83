#pragma once

#include "framework/views/SpellLineEditIF.h"
#include "language/spelling/LineEditSelection.h"
#include "language/spelling/SpellLineEditHighlighter.h"

#include <QPointer>

class QLineEdit;
class QMenu;
class QPoint;

namespace Orvan {
namespace SpellCheckerLib {

class SpellChecker;

// The spelling of one line edit: underlines, the spelling entries of its context menu, and
// the field as a spell-check job of one chunk whose word positions are LineEditSelection
// records.
class SpellLineEdit : public SpellLineEditIF
{
    Q_OBJECT
public:
    SpellLineEdit(QLineEdit *edit, SpellChecker *checker, QObject *parent);
    ~SpellLineEdit() override;

    virtual void addSpellMenuActions(QMenu *menu, const QPoint &pos);

    QPair<QVariant, SpellCheckChunk *> nextChunk(const QVariant &position) override;
    QVariant startJob() override;
    void finishJob(bool stopped) override;

    QVariant beginChunk() override;
    void finishChunk(bool stopped) override;
    QPair<QVariant, QString> nextWord(const QVariant &position) override;
    void selectWord(const QVariant &position) override;
    QRect wordScreenRect(const QVariant &position) override;
    QVariant replaceWordAt(const QVariant &position, const SpellResult &result) override;

    SpellLineEditHighlighter *highlighter() const { return m_highlighter.data(); }
    // The line edit's own menu with the spelling entries for the point; the caller owns it.
    QMenu *createContextMenu(const QPoint &pos);

public slots:
    void replaceWord();
    void addToDictionary();
    void ignoreWord();
    void handleCursorPositionChanged(int oldPosition, int newPosition);
    void handleCustomContextMenuRequested(const QPoint &pos);

private:
    QPointer<QLineEdit> m_edit;
    QPointer<SpellLineEditHighlighter> m_highlighter;
    QPointer<SpellChecker> m_checker;
    QString m_currentWord;
    LineEditSelection m_savedSelection;
};

} // namespace SpellCheckerLib
} // namespace Orvan
