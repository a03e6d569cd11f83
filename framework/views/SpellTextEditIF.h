#pragma once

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
// The language library makes the adapters and registers its maker at start-up; until then
// an edit has no adapter and checks nothing.
class SpellTextEditIF : public QObject
{
    Q_OBJECT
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

public slots:
    // The edit shows another document: the highlighter moves to it.
    virtual void handleTextDocumentChanged() = 0;
};

} // namespace SpellCheckerLib
} // namespace Orvan
