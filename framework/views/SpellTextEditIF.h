#pragma once

#include "framework/views/SpellCheckJob.h"

#include <QObject>

#include <functional>

class QMenu;
class QPoint;
class QString;
class QTextEdit;

namespace Orvan {
namespace SpellCheckerLib {

class SpellChecker;

// What a rich-text edit asks of the spelling adapter bound to it: whether a word is rejected,
// the spelling entries of its context menu, and moving the highlighter to a new document.
// The adapter is also the edit's spell-check job and its one chunk, which a view hands to a
// spell-check run. The language library makes the adapters and registers its maker at
// start-up; until then an edit has no adapter and checks nothing.
class SpellTextEditIF : public QObject, public SpellCheckJob, public SpellCheckChunk
{
    Q_OBJECT
    Q_INTERFACES(Orvan::SpellCheckerLib::SpellCheckJob Orvan::SpellCheckerLib::SpellCheckChunk)
public:
    using Creator = std::function<SpellTextEditIF *(QTextEdit *edit, SpellChecker *checker, QObject *parent)>;

    explicit SpellTextEditIF(QObject *parent);
    ~SpellTextEditIF() override;

    virtual bool isMisspelled(const QString &word) = 0;
    // Adds the entries for the word under pos (edit coordinates) to the menu.
    virtual void addSpellMenuActions(QMenu *menu, const QPoint &pos) = 0;

    // Replaces any earlier maker; an empty one leaves edits without adapter again.
    static void setCreator(const Creator &creator);
    // The adapter for the edit (the checker may be null), or null while no maker is registered.
    static SpellTextEditIF *create(QTextEdit *edit, SpellChecker *checker, QObject *parent);
    // The adapter made for the edit with the edit as its parent, or null.
    static SpellTextEditIF *adapterOf(const QTextEdit *edit);

signals:
    void jobFinished(bool stopped);
    // A run left the edit's text; the map's title editor closes on it.
    void chunkFinished();

public slots:
    // The edit shows another document: the highlighter moves to it.
    virtual void handleTextDocumentChanged() = 0;
};

} // namespace SpellCheckerLib
} // namespace Orvan
