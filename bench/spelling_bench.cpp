// Spell-checks every word of a document of 10,000 ideas (or the count given as the first
// argument), each with a title and a body of real English words from Debian's en_US dictionary:
// the check run walks the texts as a text view hands them out, word by word through the text
// edit's spelling adapter, asking the checker about each. Printed beside bare hunspell calls on
// the same words in the same run, the least any check of them costs; each the best of three turns,
// every run from a checker that has remembered nothing yet.

#include "bench/BenchClock.h"
#include "bench/BenchEnvironment.h"
#include "bench/BenchMap.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "language/spelling/SpellCheckController.h"
#include "language/spelling/SpellChecker.h"
#include "language/spelling/SpellTextEdit.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTextStream>

#include <hunspell/hunspell.hxx>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Orvan::Document;
using namespace Orvan::SpellCheckerLib;

namespace {

constexpr int DefaultIdeaCount = 10000;
constexpr int Branching = 4;
constexpr int BodyWords = 30;
const char Dictionary[] = "/usr/share/hunspell/en_US";

struct Figure
{
    qint64 wallNs;
    qint64 processorNs;
};

Figure stop(const BenchClock &clock)
{
    return {clock.wallNs(), clock.processorNs()};
}

void report(QTextStream &out, const QString &step, const Figure &figure)
{
    out << step.leftJustified(56, QLatin1Char(' ')) << QString::number(double(figure.wallNs) / 1e6, 'f', 1)
        << " ms (processor " << QString::number(double(figure.processorNs) / 1e6, 'f', 1) << " ms)\n";
    out.flush();
}

// Plain lower-case words of the dictionary's word file, without their affix flags.
QStringList dictionaryWords()
{
    QStringList words;
    QFile file(QLatin1String(Dictionary) + QLatin1String(".dic"));
    if (!file.open(QIODevice::ReadOnly))
        return words;
    static const QRegularExpression plain(QStringLiteral("^[a-z]{3,12}$"));
    file.readLine();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QString word = line.section(QLatin1Char('/'), 0, 0);
        if (plain.match(word).hasMatch())
            words.append(word);
    }
    return words;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchEnvironment environment(argc, argv);
    QTextStream out(stdout);
    const int ideaCount = BenchEnvironment::ideaCountArgument(argc, argv, DefaultIdeaCount);
    const QStringList vocabulary = dictionaryWords();
    if (vocabulary.isEmpty()) {
        out << "no en_US dictionary (script/install-deps installs it)\n";
        return 1;
    }

    // The document: every idea titled and given a body of dictionary words.
    auto document = std::make_unique<DocumentObj>(nullptr);
    document->createDefaultStructure();
    LayeredNode *layer = document->documentNode();
    const QVector<IdeaNode *> ideas = layer ? buildBenchMap(layer, ideaCount, Branching, QString()) : QVector<IdeaNode *>();
    if (ideas.isEmpty()) {
        out << "the map was not made\n";
        return 1;
    }
    QRandomGenerator random(20260101);
    auto pick = [&]() { return vocabulary.at(int(random.bounded(vocabulary.size()))); };
    for (IdeaNode *idea : ideas) {
        idea->setTitle_p(pick() + QLatin1Char(' ') + pick());
        QStringList body;
        for (int w = 0; w < BodyWords; ++w)
            body.append(pick());
        idea->setText(QStringLiteral("<p>") + body.join(QLatin1Char(' ')) + QStringLiteral(".</p>"));
    }
    // The texts as a view shows them: each title and each body a paragraph.
    QStringList paragraphs;
    for (const IdeaNode *idea : qAsConst(ideas)) {
        paragraphs.append(idea->title());
        paragraphs.append(idea->plainText());
    }
    QTextEdit edit;
    edit.setPlainText(paragraphs.join(QLatin1Char('\n')));

    SpellChecker *checker = SpellChecker::instance();
    checker->setDictionary(QLatin1String(Dictionary));
    if (!checker->isStarted()) {
        out << checker->errorString() << '\n';
        return 1;
    }
    // The highlighter underlines as text shows; the run is measured on its own.
    checker->setEnableSyntaxHighlighter(false);
    SpellTextEdit adapter(&edit, checker, nullptr);

    // The bare pass: the same words, one hunspell call each.
    static const QRegularExpression wordPattern(QStringLiteral("[A-Za-z]+"));
    std::vector<std::string> words;
    for (const QString &paragraph : qAsConst(paragraphs)) {
        QRegularExpressionMatchIterator it = wordPattern.globalMatch(paragraph);
        while (it.hasNext())
            words.push_back(it.next().captured().toStdString());
    }
    Hunspell bare((QLatin1String(Dictionary) + QLatin1String(".aff")).toLocal8Bit().constData(),
                  (QLatin1String(Dictionary) + QLatin1String(".dic")).toLocal8Bit().constData());

    // Each measured three times, in turns, the best of each kept: the first pass of either
    // would otherwise pay for caches the other warmed.
    constexpr int Rounds = 3;
    Figure runClock{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    Figure bareClock = runClock;
    int wordCount = 0;
    int rejected = 0;
    for (int round = 0; round < Rounds; ++round) {
        BenchClock timer;
        rejected = 0;
        for (const std::string &word : words)
            rejected += bare.spell(word) ? 0 : 1;
        const Figure bareRound = stop(timer);
        bareClock = {qMin(bareClock.wallNs, bareRound.wallNs), qMin(bareClock.processorNs, bareRound.processorNs)};

        // Every run starts from a checker that remembers no verdicts, as the first check of a
        // document does, while hunspell above pays for every word: a restart (no dictionary,
        // then the dictionary again) forgets them. Unannounced, so that the edit's adapter does
        // not rebuild its underliner, which would ask about the words ahead of the run.
        {
            const QSignalBlocker quiet(checker);
            checker->setDictionary(QString());
            checker->setDictionary(QLatin1String(Dictionary));
        }
        if (!checker->isStarted()) {
            out << checker->errorString() << '\n';
            return 1;
        }
        timer.restart();
        SpellCheckController run(checker, &adapter, nullptr);
        run.start();
        const Figure runRound = stop(timer);
        runClock = {qMin(runClock.wallNs, runRound.wallNs), qMin(runClock.processorNs, runRound.processorNs)};
        wordCount = adapter.wordCount();
        if (run.isWaiting()) {
            out << "the run stopped at a rejected word\n";
            return 1;
        }
    }
    report(out, QStringLiteral("spell check of %1 words in %2 ideas").arg(wordCount).arg(ideaCount), runClock);
    report(out, QStringLiteral("bare hunspell on the same %1 words (%2 rejected)").arg(words.size()).arg(rejected),
           bareClock);
    out << "run against bare hunspell: "
        << QString::number(double(runClock.processorNs) / double(qMax<qint64>(1, bareClock.processorNs)), 'f', 2)
        << "x (target at most 1.5x)\n";
    return 0;
}
