#pragma once

#include "persistence/native/DocImporter.h"

#include <QVector>

namespace Orvan {
namespace Persistence {

// A plain-text outline, one topic per line, leading tabs for depth: each line becomes a text
// idea; a line without a shallower line before it starts a further central idea.
class TabOutlineImporter : public DocImporter
{
    Q_OBJECT
public:
    TabOutlineImporter();
    ~TabOutlineImporter() override;

    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;

    // One title and level per non-empty line: the level is the count of leading tabs plus 1,
    // the title the rest of the line as it stands. Always true.
    static bool parseOutline(const QString &text, QStringList *titles, QVector<int> *levels);
    // True when the file opens for reading; the document manager's last resort for files no
    // other probe recognises.
    static bool canReadFile(const QString &fileName);
};

} // namespace Persistence
} // namespace Orvan
