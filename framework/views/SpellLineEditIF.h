#pragma once

#include "framework/views/SpellCheckJob.h"

#include <QObject>

#include <functional>

class QLineEdit;

namespace Orvan {
namespace SpellCheckerLib {

class SpellChecker;

// The spelling adapter of a one-line field: underlines, the spelling entries of its context
// menu, and the field as a spell-check job with one chunk. The language library registers the
// maker at start-up; until then a field has none.
class SpellLineEditIF : public QObject, public SpellCheckJob, public SpellCheckChunk
{
    Q_OBJECT
    Q_INTERFACES(Orvan::SpellCheckerLib::SpellCheckJob Orvan::SpellCheckerLib::SpellCheckChunk)
public:
    using Creator = std::function<SpellLineEditIF *(QLineEdit *edit, SpellChecker *checker, QObject *parent)>;

    explicit SpellLineEditIF(QObject *parent);
    ~SpellLineEditIF() override;

    static void setCreator(const Creator &creator);
    // The adapter for the field, or null while no maker is registered.
    static SpellLineEditIF *create(QLineEdit *edit, SpellChecker *checker, QObject *parent);

signals:
    void jobFinished(bool stopped);
    void chunkFinished();
};

} // namespace SpellCheckerLib
} // namespace Orvan
