#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace Orvan {
namespace DocMan {

// The autosave copies this program wrote and has not yet removed, kept in the user settings so
// that a start after a crash finds every one of them, also those beside documents in folders
// nobody would search and those written to the program's own folder where a document's folder
// could not take them. A copy leaves the list when it is removed: when its document is saved
// or closed, or when the copy is restored or deleted at start.
class AutoSaveCopyList
{
public:
    struct Entry
    {
        QString copy;
        // The document's file, empty for an untitled document.
        QString document;
        // The program that wrote the copy; while it runs, the copy is its own.
        qint64 process = 0;
    };

    // Notes the copy of the document, written by this program.
    static void record(const QString &copy, const QString &document);
    static void forget(const QString &copy);
    static QList<Entry> entries();
    // The entry of the copy, or one with an empty copy when it is not listed.
    static Entry entryOf(const QString &copy);
    // The newest listed copy of the document that is on disk and no other running program's;
    // empty when none.
    static QString newestCopyOf(const QString &document);
    // Whether the program that wrote the entry is still running (and is not this one).
    static bool isHeldByAnotherProgram(const Entry &entry);
};

} // namespace DocMan
} // namespace Orvan
