#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace Orvan {
namespace Document {
class DocumentObj;
}
} // namespace Orvan

namespace TestSupport {

// Everything the document model promises after any step, checked in one place. Only tests
// and fuzzers use it: it reads the whole document, which no edit of the program may do.
class ModelInvariants
{
public:
    enum Part {
        // No loop of parents, one central idea per tree, links whose ends exist on their
        // layer, neighbour lists holding exactly the links at an idea, up link first.
        Structure = 0x1,
        // Word counts and the other sums the ideas keep equal a fresh count.
        Counts = 0x2,
        // The selection holds only live items, each once, and every selected item.
        Selection = 0x4,
        // The document saves, and the saved bytes read back to the same structure.
        SavedForm = 0x8,
        // Every image's and table's number is the one a walk of its whole tree in text
        // order gives, which the running code finds without walking.
        Figures = 0x10,
        All = 0x1f
    };

    // The first broken promise, said in a line; empty when every asked part holds.
    static QString violation(Orvan::Document::DocumentObj *doc, int parts = All);

    // The document's structure as text: ideas and links in child order with their trees,
    // neighbour orders, flags and places on every layer, identities numbered in order of
    // appearance, so that two documents with the same structure give the same text.
    static QString structure(Orvan::Document::DocumentObj *doc);

    // The native file of the document, as saving writes it.
    static QByteArray save(Orvan::Document::DocumentObj *doc);
    // A document read from native bytes as opening a file reads it; null when they are refused.
    static std::unique_ptr<Orvan::Document::DocumentObj> open(const QByteArray &bytes, QString *error = nullptr);
    // The saved bytes as undo must give them back: every identity replaced by its number in
    // order of appearance, and without the canvas's extent, which the view keeps fitted, and
    // the content version, which counts changes.
    static QByteArray withoutIdentities(const QByteArray &saved);
    // Where two texts part, for a message.
    static QString difference(const QString &before, const QString &after);
};

} // namespace TestSupport
