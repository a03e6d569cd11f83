#pragma once

#include "persistence/native/DocImporter.h"

namespace Orvan {
namespace Persistence {

// A comma-separated file with a header row naming the columns "id", "title" and, optionally,
// "contents": each data row becomes a text idea whose depth is the number of parts of its
// heading number ("1.2.3").
class CSVImporter : public DocImporter
{
    Q_OBJECT
public:
    CSVImporter();
    ~CSVImporter() override;

    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;

    // True when the first row names both an "id" and a "title" column; false for a file that
    // cannot be read.
    static bool isCSVFile(const QString &fileName);
    // The outline level of a heading number: its parts, at most 9, plus 1; ",", ":", ";", "}",
    // ")" and "/" separate parts as "." does, and empty parts do not count.
    static int levelFromId(const QString &id);
};

} // namespace Persistence
} // namespace Orvan
