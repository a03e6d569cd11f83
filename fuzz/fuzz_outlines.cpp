#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzInput.h"
#include "persistence/import/BookmarkImporter.h"
#include "persistence/import/HTMLImporter.h"

#include "document/ideas/ImportedIdea.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// HTML pages cut at their headings, and bookmark files, as text; the bookmark reader gets the
// text behind its document type so that it reaches the lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QString text = FuzzInput::text(data, size);
    Orvan::Persistence::HTMLImporter::sectionsOfHtml(text);
    QList<Orvan::Document::ImportedIdea> records;
    Orvan::Persistence::BookmarkImporter::parseBookmarkHtml(
        QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>") + text, &records);
    return 0;
}
