#pragma once

#include <QByteArray>
#include <QString>

namespace Orvan {
namespace Office {

struct Presentation;

// Writes a presentation of the PowerPoint stand-in as a .pptx package: one slide master with
// the layouts the stand-in offers, the slides with their text, pictures and tables, and a notes
// page for every slide that has notes.
class PptxWriter
{
public:
    // Through a save file; an empty text on success, else the reason.
    static QString save(const Presentation &presentation, const QString &path);
    // The package's bytes; empty on failure.
    static QByteArray toBytes(const Presentation &presentation);
};

} // namespace Office
} // namespace Orvan
