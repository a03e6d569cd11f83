#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Orvan {
namespace UIUtil {

enum Operation { DELETE = 0, INSERT = 1, EQUAL = 2 };

// One step of a difference: text kept, removed or added.
class Diff
{
public:
    Diff() = default;
    Diff(Operation operation, const QString &text) : operation(operation), text(text) {}

    bool operator==(const Diff &other) const { return operation == other.operation && text == other.text; }
    bool operator!=(const Diff &other) const { return !(*this == other); }

    Operation operation = DELETE;
    QString text;
};

// A context patch: its diffs and where it sits in the old (1) and new (2) text.
// Positions and lengths count UTF-16 code units.
class Patch
{
public:
    bool isNull() const;
    // One header line "@@ -a,b +c,d @@" and one percent-encoded line per diff.
    QString toString() const;

    QList<Diff> diffs;
    int start1 = 0;
    int start2 = 0;
    int length1 = 0;
    int length2 = 0;
};

// Difference, fuzzy match and patch engine. Settings are plain members; the program
// always uses the defaults, which keep a diff of long HTML within about 10 ms.
// Misuse (null texts, over-long patterns, malformed patch texts) throws: `const char*`
// for the engine's internal errors, QString for patch-text errors.
class diff_match_patch
{
public:
    float Diff_Timeout = 0.01f;
    short Diff_EditCost = 4;
    float Match_Threshold = 0.5f;
    int Match_Distance = 1000;
    float Patch_DeleteThreshold = 0.5f;
    short Patch_Margin = 4;
    short Match_MaxBits = 32;

    // Differences.
    QList<Diff> diff_main(const QString &text1, const QString &text2, bool checklines = true);
    QList<Diff> diff_main(const QString &text1, const QString &text2, bool checklines, qint64 deadline);
    int diff_commonPrefix(const QString &text1, const QString &text2) const;
    int diff_commonSuffix(const QString &text1, const QString &text2) const;
    int diff_commonOverlap(const QString &text1, const QString &text2) const;
    QStringList diff_halfMatch(const QString &text1, const QString &text2) const;
    void diff_cleanupSemantic(QList<Diff> &diffs);
    void diff_cleanupSemanticLossless(QList<Diff> &diffs);
    void diff_cleanupEfficiency(QList<Diff> &diffs);
    void diff_cleanupMerge(QList<Diff> &diffs);
    int diff_xIndex(const QList<Diff> &diffs, int loc) const;
    QString diff_text1(const QList<Diff> &diffs) const;
    QString diff_text2(const QList<Diff> &diffs) const;
    int diff_levenshtein(const QList<Diff> &diffs) const;

    // Fuzzy match.
    int match_main(const QString &text, const QString &pattern, int loc);

    // Patches.
    QList<Patch> patch_make(const QString &text1, const QString &text2);
    QList<Patch> patch_make(const QString &text1, const QList<Diff> &diffs);
    QList<Patch> patch_deepCopy(const QList<Patch> &patches) const;
    QPair<QString, QVector<bool>> patch_apply(const QList<Patch> &patches, const QString &text);
    QString patch_addPadding(QList<Patch> &patches);
    void patch_splitMax(QList<Patch> &patches);
    QString patch_toText(const QList<Patch> &patches) const;
    QList<Patch> patch_fromText(const QString &textline) const;

    // The millisecond clock the diff deadline is measured on.
    static qint64 clockMs();

protected:
    QList<Diff> diff_compute(const QString &text1, const QString &text2, bool checklines, qint64 deadline);
    QList<Diff> diff_lineMode(const QString &text1, const QString &text2, qint64 deadline);
    QList<Diff> diff_bisect(const QString &text1, const QString &text2, qint64 deadline);
    QList<Diff> diff_bisectSplit(const QString &text1, const QString &text2, int x, int y, qint64 deadline);
    // Returns the encoded texts and fills lineArray (index 0 is the empty string).
    QPair<QString, QString> diff_linesToChars(const QString &text1, const QString &text2,
                                              QStringList &lineArray) const;
    QString diff_linesToCharsMunge(const QString &text, QStringList &lineArray,
                                   QHash<QString, int> &lineHash) const;
    void diff_charsToLines(QList<Diff> &diffs, const QStringList &lineArray) const;
    QStringList diff_halfMatchI(const QString &longtext, const QString &shorttext, int i) const;
    int diff_cleanupSemanticScore(const QString &one, const QString &two) const;

    int match_bitap(const QString &text, const QString &pattern, int loc);
    float match_bitapScore(int e, int x, int loc, const QString &pattern) const;
    QHash<QChar, quint32> match_alphabet(const QString &pattern) const;

    void patch_addContext(Patch &patch, const QString &text) const;
};

// Forward (old to new) and backward (new to old) patch texts of a change of rich text;
// both are empty when the texts are equal.
QPair<QString, QString> makeHtmlPatchPair(const QString &oldText, const QString &newText);

} // namespace UIUtil
} // namespace Orvan
