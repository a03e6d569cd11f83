// The Word stand-in on its own: the calls the .docx export makes for 10,000 ideas (or the count
// given as the first argument) — a heading and a formatted body each, a link key in every tenth —
// then the two word-by-word passes that put cross references in place of the keys, then the
// save, beside a bare KZip writing the same word/document.xml in the same run.

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/word/WordAutomation.h"
#include "tests/support/ZipMember.h"

#include <KZip>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include <memory>

namespace Sig = Orvan::Office::Sig;
using Orvan::Office::AutomationObject;
using TestSupport::zipMember;

namespace {

constexpr int DefaultIdeaCount = 10000;

// Appends one formatted run at the end of the document: the selection is collapsed and sent to the
// end of the story, the text goes in after it, and Select comes before the font is touched. Each
// run costs nine calls on the selection and its font, the bulk of what the first step measures.
void writeRun(AutomationObject *selection, const QString &text, bool bold)
{
    static const QVariantList toStart{1};
    static const QVariantList wholeStory{6, 0};
    static const QVariantList off{0};
    static const QVariantList on{1};
    selection->dynamicCall(Sig::Collapse, toStart);
    selection->dynamicCall(Sig::EndKey, wholeStory);
    selection->dynamicCall(Sig::InsertAfter, {text});
    selection->dynamicCall(Sig::Select);
    std::unique_ptr<AutomationObject> font(selection->querySubObject(Sig::Font));
    font->dynamicCall(Sig::SetItalicInt, off);
    font->dynamicCall(Sig::SetUnderlineInt, off);
    // Bold is set both ways, so the plain run that follows the bold one asks for plain text rather
    // than relying on what came before.
    font->dynamicCall(Sig::SetBoldInt, bold ? on : off);
    selection->setProperty(Sig::Font, QVariantList{font->asVariant()});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    // toInt gives 0 for text that is no number, so abc, 0 and -5 all fall back to 10000, while 250
    // is taken as it is.
    const int ideaCount = argc > 1 && QByteArray(argv[1]).toInt() > 0 ? QByteArray(argv[1]).toInt() : DefaultIdeaCount;
    QTemporaryDir folder;
    const std::unique_ptr<AutomationObject> word(Orvan::Office::WordObject::createApplication());
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    AutomationObject *document = documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0});
    std::unique_ptr<AutomationObject> selection(word->querySubObject(Sig::Selection));
    static const QVariantList toStart{1};
    static const QVariantList wholeStory{6, 0};
    static const QVariantList nextWord{2, 1};

    // Created only now, so that starting the application and adding the document stay out of the
    // first step.
    BenchClock timer;
    QHash<QString, int> keys; // a link key and the heading it stands for
    for (int i = 0; i < ideaCount; ++i) {
        writeRun(selection.get(), QStringLiteral("%1. Idea %2").arg(i % 7 + 1).arg(i), false);
        selection->dynamicCall(Sig::InsertParagraphAfter);
        std::unique_ptr<AutomationObject> format(selection->querySubObject(Sig::ParagraphFormat));
        format->dynamicCall(Sig::SetStyle, {QStringLiteral("Heading %1").arg(i % 4 + 1)});
        writeRun(selection.get(), QStringLiteral("Notes on idea %1 with ").arg(i), false);
        writeRun(selection.get(), QStringLiteral("some"), true);
        // Idea 0 is left out because no heading stands before it. With 10000 ideas the keys fall
        // on 10, 20 and so on up to 9990, which makes 999.
        if (i > 0 && i % 10 == 0) {
            writeRun(selection.get(), QStringLiteral(" words, see "), false);
            // The Id128 form is 32 hexadecimal digits without braces or hyphens; the second walk
            // relies on exactly that length.
            const QString key = QUuid::createUuid().toString(QUuid::Id128);
            // Ideas count from 0 but headings from 1, so at i = 10 the number 10 names the tenth
            // heading, that of idea 9.
            keys.insert(key, i); // the heading before: the one of idea i - 1
            selection->dynamicCall(Sig::InsertAfter, {key});
            selection->dynamicCall(Sig::Select);
            writeRun(selection.get(), QStringLiteral("."), false);
        } else {
            writeRun(selection.get(), QStringLiteral(" words."), false);
        }
        selection->dynamicCall(Sig::InsertParagraphAfter);
    }
    reportStep(out, QStringLiteral("calls writing %1 ideas").arg(ideaCount), timer);
    const qint64 writeNs = timer.processorNs();

    timer.restart();
    selection->dynamicCall(Sig::Collapse, toStart);
    selection->dynamicCall(Sig::HomeKey, wholeStory);
    int words = 0;
    for (;; ++words) {
        std::unique_ptr<AutomationObject> next(selection->querySubObject(Sig::Next, nextWord));
        if (!next)
            break;
        // Moving the selection on is what lets the walk end: without it Next would start from the
        // same word every time.
        next->dynamicCall(Sig::Select);
    }
    selection->dynamicCall(Sig::HomeKey, wholeStory);
    for (;;) {
        const QString text = selection->property(Sig::Text).toString();
        if (text.size() >= 32 && keys.contains(text.left(32))) {
            // The word may run on past the key. With 33 characters and an end at 500, the end
            // moves to 500 - 33 + 32 = 499, so the selection covers the key alone when the
            // reference goes in.
            if (text.size() > 32)
                selection->dynamicCall(Sig::SetEnd, {selection->property(Sig::End).toInt() - text.size() + 32});
            selection->dynamicCall(Sig::InsertCrossReference, {1, -1, keys.value(text.left(32)), true, false});
        }
        std::unique_ptr<AutomationObject> next(selection->querySubObject(Sig::Next, nextWord));
        if (!next)
            break;
        next->dynamicCall(Sig::Select);
    }
    // The clock runs on from the first walk into the second, so this time covers both.
    reportStep(out, QStringLiteral("cross references, two walks of %1 words").arg(words), timer);
    const qint64 walkNs = timer.processorNs();

    const QString docx = folder.filePath(QStringLiteral("bench.docx"));
    timer.restart();
    document->dynamicCall(Sig::SaveAs, {docx, 12});
    reportStep(out, QStringLiteral("save as .docx"), timer);
    const qint64 saveNs = timer.processorNs();

    // Read before the clock restarts, so that inflating the saved file does not count towards the
    // baseline.
    const QByteArray documentXml = zipMember(docx, QStringLiteral("word/document.xml"));
    if (documentXml.isEmpty()) {
        out << "the .docx holds no document.xml\n";
        return 1;
    }
    timer.restart();
    {
        KZip zip(folder.filePath(QStringLiteral("bare.zip")));
        zip.setCompression(KZip::DeflateCompression);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (!zip.open(QIODevice::WriteOnly)
            || !zip.writeFile(QStringLiteral("word/document.xml"), documentXml, 0100644, QString(), QString(), now, now, now)
            || !zip.close()) {
            out << "the bare zip was not written\n";
            return 1;
        }
    }
    reportStep(out, QStringLiteral("baseline: bare KZip of document.xml (%1 bytes)").arg(documentXml.size()), timer);
    // At least 1 ns, so the ratios never divide by zero; 300 ms of calls against 40 ms here print
    // as 7.50x.
    const double bareNs = double(qMax<qint64>(1, timer.processorNs()));
    out << "calls / bare KZip: " << QString::number(double(writeNs) / bareNs, 'f', 2) << "x\n";
    out << "cross references / bare KZip: " << QString::number(double(walkNs) / bareNs, 'f', 2) << "x\n";
    out << "save / bare KZip: " << QString::number(double(saveNs) / bareNs, 'f', 2) << "x\n";
    return 0;
}
