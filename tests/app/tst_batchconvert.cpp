/*
 * Tests the batch converter of idea map documents at two levels. The early tests call the path,
 * suffix, collecting and index functions directly. The later ones drive BatchConvertDialog as a
 * person would: openConverter brings up the dialog, startRun fills it and presses the go button,
 * and a BoxAnswers object answers the message boxes that appear meanwhile. That object has to
 * exist before startRun is called, because the run is over when startRun returns and its boxes
 * wait for an answer within it. Outcomes are then read from the noted titles and texts and from
 * the files in the output folder.
 */
#include "app/batchconvert/BatchConversion.h"
#include "app/batchconvert/BatchConvertDialog.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "document/model/DocumentObj.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/ImporterFactory.h"
#include "persistence/native/XMLStreamDocExporter.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ForeignFiles.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <memory>

using Orvan::DocMan::BatchConvertDialog;
using TestSupport::DocumentContent;
using TestSupport::FileCommandsFixture;
using TestSupport::writeForeignFile;

namespace {

// Answers the message boxes of a run in turn, noting each; OK once the answers run out. A hook
// may act while a box is up, as a person could.
class BoxAnswers : public QObject
{
public:
    // Answers are matched to boxes by position: with {Yes, Yes}, the first two boxes get Yes and a
    // third, such as the closing report, gets OK.
    explicit BoxAnswers(QList<QMessageBox::StandardButton> answers = {}) : m_answers(std::move(answers))
    {
        // A modal box runs its own event loop, so a timer still fires while the test is blocked
        // inside the run. Connecting by member pointer works without Q_OBJECT in this class.
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswers::poll);
        m_timer.start(10);
    }

    // Called with the zero-based number of the box, after its title and text are noted and before
    // its answer is clicked. Set it before startRun.
    std::function<void(int)> whileUp;
    // Both lists grow by one entry for each box, so their size is also the number of the next box.
    QStringList titles;
    QStringList texts;

private:
    void poll()
    {
        // The active modal widget may also be something other than a message box, or null; the
        // cast gives null in both cases and the poll waits for the next tick.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool())
            return;
        // The mark is set before anything else happens to the box. If the hook or the click lets
        // events run, a further tick finds the same box and has to leave it alone, or it would be
        // noted twice and use up two answers.
        box->setProperty("answered", true);
        const int index = titles.size();
        titles.append(box->windowTitle());
        texts.append(box->text());
        if (whileUp)
            whileUp(index);
        // With one answer given, index 0 takes it from the list and index 1 falls back to OK.
        const QMessageBox::StandardButton answer = index < m_answers.size() ? m_answers.at(index) : QMessageBox::Ok;
        // A box without the wanted button is rejected rather than left open, since an open box
        // would block the test for good. The title lists still show that it appeared.
        if (QAbstractButton *button = box->button(answer))
            button->click();
        else
            box->reject();
    }

    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

// Writes the titles of a document's ideas, one a line: the export library's CSV writer as far
// as these tests need one.
class TitlesExporter : public Orvan::Persistence::DocStreamExporter
{
public:
    void write(QTextStream &stream, Orvan::Document::DocumentObj *document) override
    {
        // One newline follows the last title as well, so ideas Alpha and Beta give
        // "Alpha\nBeta\n".
        stream << DocumentContent::of(document).ideas.join(QLatin1Char('\n')) << '\n';
    }
};

// A native document of three ideas with a preview picture and the header attributes given.
bool writeNativeDocument(const QString &path, const QStringList &tags = {}, const QString &author = QString())
{
    using namespace Orvan;
    Document::DocumentObj *document = DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    TestSupport::addTitledIdea(document, QStringLiteral("Plan"));
    document->setTags(tags);
    document->setAuthor(author);
    QPixmap preview(40, 30);
    // A single flat colour lets a test recognise the picture from one pixel, whatever size the
    // thumbnail is given.
    preview.fill(Qt::darkGreen);
    Persistence::XMLStreamDocExporter exporter;
    exporter.setMapImage(preview);
    bool written = true;
    // An exception from the export becomes a false result, so the caller's QVERIFY reports it and
    // the document is still deleted below.
    try {
        exporter.exportToFile(path, document);
    } catch (...) {
        written = false;
    }
    delete document;
    return written;
}

// Clicks a check box on its box, as a person would.
void clickBox(QCheckBox *box)
{
    // A check box reacts on its indicator and label, not on the empty space of a stretched widget,
    // so the centre could miss. Half the height in from the left edge lands on the indicator: a
    // box 20 pixels high is clicked at (10, 10).
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->height() / 2, box->height() / 2));
}

// Replaces whatever the file held. The default "x" serves as a marker: a target that still reads
// "x" after a run was not written to.
bool writeBytes(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened gives the same empty array as an empty file, so a test expecting no
// bytes has to check separately that the file exists.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a result back with the native importer named explicitly. The content is taken out before
// the document is destroyed at the end of the function.
DocumentContent nativeContent(const QString &path)
{
    const std::unique_ptr<Orvan::Document::DocumentObj> document =
        Orvan::DocMan::readBatchDocument(path, Orvan::Persistence::NativeImporterType);
    return DocumentContent::of(document.get());
}

} // namespace

// The idea map converter: which files it takes, where their results go, the upload folder's
// indexes, and runs through the dialog a person uses.
class tst_BatchConvert : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around each test function, and around each data row of it, so
    // every row starts with fresh folders.
    void init();
    void cleanup();

    void targetSuffix_data();
    void targetSuffix();
    void outputPathMirrorsTheFolders_data();
    void outputPathMirrorsTheFolders();
    void filesAreCollectedFolderByFolder();
    void uploadNames_data();
    void uploadNames();
    void uploadNamesNeverCollide();
    void uploadIndexesEscapeTheNames();

    void offersTheFormatsThisProgramWrites();
    void refusesWhatCannotRun_data();
    void refusesWhatCannotRun();
    void emptyFolderFinishesWithNothing_data();
    void emptyFolderFinishesWithNothing();
    void subFoldersReappearBelowTheOutput_data();
    void subFoldersReappearBelowTheOutput();
    void foreignMapBecomesANativeDocument();
    void existingOutputIsOverwrittenOnlyWhenAsked_data();
    void existingOutputIsOverwrittenOnlyWhenAsked();
    void failuresAreReportedAndTheRunGoesOn();
    void noToAFailureEndsTheRun();
    void abortEndsTheRunAfterTheCurrentFile();
    void nothingReadIsWrittenOver();
    void uploadFolderWithThumbnailsAndIndexes();

private:
    // Returns null if the command did not leave a visible converter on the window.
    BatchConvertDialog *openConverter();
    void startRun(BatchConvertDialog *dialog, const QString &input, const QString &output, const QString &format);

    std::unique_ptr<FileCommandsFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Input and output folders inside m_dir. Both exist and are empty when a test starts.
    QString m_in;
    QString m_out;
};

void tst_BatchConvert::init()
{
    m_fixture = std::make_unique<FileCommandsFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_in = m_dir->filePath(QStringLiteral("in"));
    m_out = m_dir->filePath(QStringLiteral("out"));
    QDir().mkpath(m_in);
    QDir().mkpath(m_out);
}

void tst_BatchConvert::cleanup()
{
    // The factory is static and would outlive the test that set it. An empty one brings back the
    // program's own writers, which later tests rely on: one test's factory returns null for all
    // types but CSV.
    BatchConvertDialog::setExporterFactory({});
    m_fixture.reset();
    m_dir.reset();
}

// Goes through the window's command instead of constructing the dialog, so the tests also cover
// how the command opens it. The dialog is looked up as a child of the window by type and object
// name.
BatchConvertDialog *tst_BatchConvert::openConverter()
{
    TestSupport::DocWindowFixture::setShowRibbon(true);
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    FileCommandsFixture::runCommand(window, "batchconvert");
    auto *dialog = window->findChild<BatchConvertDialog *>(QStringLiteral("batchconvertdialog"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Returns after the run has ended, with its boxes answered, so callers compare results on the next
// line. The dialog can be used for several runs in a row.
void tst_BatchConvert::startRun(BatchConvertDialog *dialog, const QString &input, const QString &output,
                                const QString &format)
{
    for (const auto &field : {qMakePair(QStringLiteral("inputFolderLE"), input),
                              qMakePair(QStringLiteral("outputFolderLE"), output)}) {
        auto *edit = dialog->findChild<QLineEdit *>(field.first);
        // Clearing comes first because a second run finds the folders of the first still in the
        // fields. An empty value types nothing and leaves the field empty, which the refusal rows
        // need.
        edit->clear();
        QTest::keyClicks(edit, field.second);
    }
    auto *formats = dialog->findChild<QComboBox *>(QStringLiteral("outputFormatCB"));
    // The first item starting with the text wins. The two native formats share "Think Weave
    // Document (*.twvd", so callers must pass more than that: " *.twvt)" for conversion or "),
    // index" for the upload folder.
    const int index = formats->findText(format, Qt::MatchStartsWith);
    // A failed check returns from startRun alone, before the button is pressed. The calling test
    // carries on and fails when it finds no boxes noted.
    QVERIFY2(index >= 0, qPrintable(format));
    formats->setCurrentIndex(index);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("buttonGoOrCancel")), Qt::LeftButton);
}

void tst_BatchConvert::targetSuffix_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    // Type 1 is the native format, where a source template has to stay a template: "mvdx" gives
    // "twvd" but "ist" gives "twvt".
    QTest::newRow("MindView document") << 1 << "mvdx" << "twvd";
    QTest::newRow("Inspiration template") << 1 << "ist" << "twvt";
    // Case is ignored here, unlike in the upload folder's suffix rule, where "DST" counts as an
    // ordinary document.
    QTest::newRow("sibling template, upper case") << 1 << "DST" << "twvt";
    QTest::newRow("own template") << 1 << "twvt" << "twvt";
    // For the other formats the source kind makes no difference: even the template "ist" becomes
    // "csv".
    QTest::newRow("to HTML") << 16 << "isf" << "html";
    QTest::newRow("to CSV") << 24 << "ist" << "csv";
    // An empty suffix is the answer for a pair that can't be converted, whether the source kind or
    // the output type is at fault.
    QTest::newRow("no native kind") << 1 << "txt" << "";
    QTest::newRow("no such export") << 7 << "isf" << "";
}

void tst_BatchConvert::targetSuffix()
{
    QFETCH(int, type);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QCOMPARE(Orvan::DocMan::batchTargetSuffix(type, source, QStringLiteral("twvd"), QStringLiteral("twvt")), target);
}

void tst_BatchConvert::outputPathMirrorsTheFolders_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("output");
    QTest::newRow("sub-folders kept") << "./a/b/x.isf" << "csv" << "/out/a/b/x.csv";
    // The last suffix is replaced and earlier dots belong to the name: plan.old.mvdx gives
    // plan.old.twvd. The upload folder cuts at the first dot instead.
    QTest::newRow("only the last suffix goes") << "./plan.old.mvdx" << "twvd" << "/out/plan.old.twvd";
    // The file has no suffix, so one is appended. Looking for the last dot in the whole path would
    // cut at "v1" and yield /out/v1.twvd.
    QTest::newRow("a dot in a folder's name") << "./v1.2/plan" << "twvd" << "/out/v1.2/plan.twvd";
}

void tst_BatchConvert::outputPathMirrorsTheFolders()
{
    QFETCH(QString, relative);
    QFETCH(QString, suffix);
    QFETCH(QString, output);
    QCOMPARE(Orvan::DocMan::batchOutputPath(QStringLiteral("/out"), relative, suffix), output);
}

// Pins down the order as well as the selection: a folder's own files come before its sub-folders,
// and both are sorted without regard to case. The dialog tests depend on this order when they
// match answers to files.
void tst_BatchConvert::filesAreCollectedFolderByFolder()
{
    QDir in(m_in);
    for (const char *folder : {"b", "A/deeper"})
        QVERIFY(in.mkpath(QLatin1String(folder)));
    for (const char *file : {"z.twvd", "B.isf", "a.mmap", "notes.txt", "A/m.mvdx", "A/deeper/d.ist", "b/c.mgmx"})
        QVERIFY(writeBytes(in.filePath(QLatin1String(file))));
    // A link back up would make the tree endless.
    QVERIFY(QFile::link(m_in, in.filePath(QStringLiteral("b/loop"))));

    using Orvan::DocMan::collectBatchFiles;
    // The mask 0x1f sets the five lowest bits, one for each kind of source. notes.txt matches none
    // of them and must stay out.
    const QStringList all = Orvan::DocMan::batchNamePatterns(0x1f);
    // With case taken into account, B.isf would come before a.mmap and z.twvd.
    QCOMPARE(collectBatchFiles(m_in, all, true),
             (QStringList{"./a.mmap", "./B.isf", "./z.twvd", "./A/m.mvdx", "./A/deeper/d.ist", "./b/c.mgmx"}));
    QCOMPARE(collectBatchFiles(m_in, all, false), (QStringList{"./a.mmap", "./B.isf", "./z.twvd"}));
    // A holds no matching file itself but is still searched, so d.ist two levels down is found.
    QCOMPARE(collectBatchFiles(m_in, Orvan::DocMan::batchNamePatterns(Orvan::DocMan::BatchInspiration), true),
             (QStringList{"./B.isf", "./A/deeper/d.ist"}));
    // QDir takes an empty name filter to mean all files, while here no patterns must mean no
    // files.
    QVERIFY(collectBatchFiles(m_in, QStringList(), true).isEmpty());
}

void tst_BatchConvert::uploadNames_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("tags");
    // The folders become tags from the outermost inwards, without the leading ".", and the name
    // ends at its first dot: plan.old.twvd gives plan.
    QTest::newRow("two folders deep") << "./maps/2019/plan.old.twvd" << "plan.twvd" << QStringList{"maps", "2019"};
    QTest::newRow("at the top") << "./plan.twvd" << "plan.twvd" << QStringList();
    QTest::newRow("a template") << "./t/Trip.twvt" << "Trip.twvt" << QStringList{"t"};
    QTest::newRow("a sibling template") << "./old.dst" << "old.twvt" << QStringList();
    // Suffixes other than the known templates in exactly this spelling fall back to "twvd", which
    // is why ctt and the capital DST below do not give "twvt".
    QTest::newRow("ctt is no template here") << "./old.ctt" << "old.twvd" << QStringList();
    QTest::newRow("a suffix in capitals") << "./OLD.DST" << "OLD.twvd" << QStringList();
    // Cutting at the first dot leaves an empty name here, so a fixed one takes its place.
    QTest::newRow("nothing before the first dot") << "./.plan.twvd" << "document.twvd" << QStringList();
}

void tst_BatchConvert::uploadNames()
{
    QFETCH(QString, relative);
    QFETCH(QString, fileName);
    QFETCH(QStringList, tags);
    using namespace Orvan::DocMan;
    const QString name = QFileInfo(relative).fileName();
    const QString suffix = uploadTargetSuffix(QFileInfo(relative).suffix());
    UploadIndex index;
    index.clear();
    // With a cleared index and no reserved names, uniqueBaseName returns the base name unchanged,
    // so this checks the base name and the suffix rule alone.
    QCOMPARE(index.uniqueBaseName(uploadBaseName(name), suffix, {}) + QLatin1Char('.') + suffix, fileName);
    QCOMPARE(uploadFolderTags(relative), tags);
}

void tst_BatchConvert::uploadNamesNeverCollide()
{
    Orvan::DocMan::UploadIndex index;
    index.clear();
    QCOMPARE(index.uniqueBaseName(QStringLiteral("plan"), QStringLiteral("twvd"), {}), QStringLiteral("plan"));
    // Names are compared without regard to case, because Plan.twvd and plan.twvd are the same file
    // on some file systems. The spelling given is kept and only the number is added.
    QCOMPARE(index.uniqueBaseName(QStringLiteral("Plan"), QStringLiteral("twvd"), {}), QStringLiteral("Plan-2"));
    // The template's thumbnail would be plan.png too.
    QCOMPARE(index.uniqueBaseName(QStringLiteral("plan"), QStringLiteral("twvt"), {}), QStringLiteral("plan-3"));
    // A file of the run lying in the folder keeps its name.
    QCOMPARE(index.uniqueBaseName(QStringLiteral("trip"), QStringLiteral("twvd"), {QStringLiteral("trip.twvd")}),
             QStringLiteral("trip-2"));
    // Clearing forgets the names handed out, so plan is free again.
    index.clear();
    QCOMPARE(index.uniqueBaseName(QStringLiteral("plan"), QStringLiteral("twvd"), {}), QStringLiteral("plan"));
}

// One awkward name is carried through all three formats, because each has its own escaping:
// percent codes in links, entities in HTML text, doubled quotes in CSV, and none visible after
// parsing the JSON.
void tst_BatchConvert::uploadIndexesEscapeTheNames()
{
    Orvan::DocMan::UploadIndex index;
    index.clear();
    index.add({QStringLiteral("a \"b\" <c>.twvd"), QStringLiteral("a \"b\" <c>.png"), {QStringLiteral("x")},
               QStringLiteral("Ann"), QStringLiteral("n")});
    // An entry without a thumbnail gets no img tag in the HTML and an empty second field in the
    // CSV, which leaves the row ending in a comma.
    index.add({QStringLiteral("=1+2.twvd"), QString(), {}, QString(), QString()});
    QCOMPARE(index.html(),
             QStringLiteral("<html><body>\n<a href=\"a%20%22b%22%20%3Cc%3E.twvd\"><img src=\"a%20%22b%22%20%3Cc%3E.png\">"
                            "a &quot;b&quot; &lt;c&gt;.twvd</a><br>\n<a href=\"%3D1%2B2.twvd\">=1+2.twvd</a><br>\n"
                            "</body></html>\n"));
    // A name a spreadsheet would run is written as text.
    QCOMPARE(index.csv(), QStringLiteral("\"a \"\"b\"\" <c>.twvd\",\"a \"\"b\"\" <c>.png\"\n\"'=1+2.twvd\","));
    const QJsonArray entries = QJsonDocument::fromJson(index.json()).array();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("a \"b\" <c>.twvd"));
    QCOMPARE(entries.at(0).toObject().value(QStringLiteral("tags")).toArray(), QJsonArray{QStringLiteral("x")});
}

void tst_BatchConvert::offersTheFormatsThisProgramWrites()
{
    BatchConvertDialog *dialog = openConverter();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Idea Map Document Importer"));
    auto *formats = dialog->findChild<QComboBox *>(QStringLiteral("outputFormatCB"));
    QCOMPARE(formats->count(), 2);
    // The native format comes first and is preselected, with 1 as its type. The upload folder is
    // last and carries 0.
    QCOMPARE(formats->itemText(0), QStringLiteral("Think Weave Document (*.twvd *.twvt)"));
    QCOMPARE(formats->itemData(0).toInt(), 1);
    QCOMPARE(formats->currentIndex(), 0);
    QCOMPARE(formats->itemData(1).toInt(), 0);
    auto *missing = dialog->findChild<QLabel *>(QStringLiteral("unavailableFormatsLabel"));
    QVERIFY(missing->isVisible());
    QCOMPARE(missing->text(),
             QStringLiteral("Not available in this version: CSV File (*.csv), Simple HTML Document (*.html)."));
    for (const char *hidden : {"buttonHelp", "embedImagesCB", "embedFilesCB"})
        QVERIFY2(dialog->findChild<QWidget *>(QLatin1String(hidden))->isHidden(), hidden);
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
        // All source kinds and options that are shown start out checked. Other tests count on that
        // when a single click switches a box off.
        if (!box->isHidden())
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    }

    // Once a writer of CSV exists, it is offered in its place.
    BatchConvertDialog::setExporterFactory([](int type) -> Orvan::Persistence::DocExporter * {
        // Other types still go to the program's own factory, so the native format stays on offer
        // and HTML stays missing.
        return type == 24 ? new TitlesExporter : Orvan::Persistence::createDocExporter(type, QString());
    });
    // The factory is set before this dialog is built, and its list shows CSV between the native
    // format and the upload folder. It is never shown, so only contents are compared, not
    // visibility.
    BatchConvertDialog second(nullptr, "second", false);
    auto *secondFormats = second.findChild<QComboBox *>(QStringLiteral("outputFormatCB"));
    QCOMPARE(secondFormats->count(), 3);
    QCOMPARE(secondFormats->itemText(1), QStringLiteral("CSV File (*.csv)"));
    QCOMPARE(second.findChild<QLabel *>(QStringLiteral("unavailableFormatsLabel"))->text(),
             QStringLiteral("Not available in this version: Simple HTML Document (*.html)."));
}

// Each row breaks exactly one condition, so the box that appears can be tied to it. %1 stands for
// the temporary folder, whose path is known only at run time.
void tst_BatchConvert::refusesWhatCannotRun_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("noTypes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString native = QStringLiteral("Think Weave Document (*.twvd *.twvt)");
    const QString upload = QStringLiteral("Think Weave Document (*.twvd), index");
    QTest::newRow("no input") << "" << "out" << false << native << "Enter input folder name"
                              << "Please enter input folder name";
    QTest::newRow("no output") << "in" << "" << false << native << "Enter output folder name"
                               << "Please enter output folder name";
    QTest::newRow("missing input") << "gone" << "out" << false << native << "Input folder not found"
                                   << "Failed to find input folder %1/gone";
    QTest::newRow("missing output") << "in" << "gone" << false << native << "Output folder not found"
                                    << "Failed to find output folder %1/gone";
    QTest::newRow("no kind to convert") << "in" << "out" << true << native << "No filetype selected"
                                        << "Please specify which file type to import.";
    QTest::newRow("no kind to upload") << "in" << "out" << true << upload << "No filetype selected"
                                       << "Please specify which file type to import.";
}

void tst_BatchConvert::refusesWhatCannotRun()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(bool, noTypes);
    QFETCH(QString, format);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // A file that could be converted lies ready, so an empty output folder shows that the run was
    // refused and not that there was nothing to do.
    QVERIFY(writeNativeDocument(QDir(m_in).filePath(QStringLiteral("plan.twvd"))));
    BatchConvertDialog *dialog = openConverter();
    if (noTypes) {
        // Each of these boxes starts checked, so one click clears it and no source kind is left.
        for (const char *name : {"orvanworksCB", "inspirationCB", "mindViewCB", "mindGeniusCB", "mindManagerCB"})
            clickBox(dialog->findChild<QCheckBox *>(QLatin1String(name)));
    }
    // An empty name must stay empty: filePath would turn it into the path of the temporary folder,
    // which exists, and the "no input" row would test something else.
    const auto inDir = [this](const QString &name) { return name.isEmpty() ? name : m_dir->filePath(name); };
    BoxAnswers answers;
    startRun(dialog, inDir(input), inDir(output), format);
    QCOMPARE(answers.titles, QStringList{title});
    // Only texts with a placeholder go through arg, which prints a warning when there is nothing
    // to replace.
    QCOMPARE(answers.texts, QStringList{text.contains(QLatin1String("%1")) ? text.arg(m_dir->path()) : text});
    QVERIFY(QDir(m_out).isEmpty());
    // After a refusal the dialog stays open so that the entries can be corrected.
    QVERIFY(dialog->isVisible());
}

void tst_BatchConvert::emptyFolderFinishesWithNothing_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("conversion") << "Think Weave Document (*.twvd *.twvt)" << "Finished converting 0 files."
                                << QStringList();
    // An upload run writes its three indexes even when no document was copied, while a conversion
    // leaves the output folder empty.
    QTest::newRow("upload folder") << "Think Weave Document (*.twvd), index" << "Finished copying 0 files."
                                   << QStringList{"index.csv", "index.html", "index.json"};
}

void tst_BatchConvert::emptyFolderFinishesWithNothing()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QStringList, written);
    // The folder does hold a file, but csv is not one of the source kinds, so the count is still
    // 0.
    QVERIFY(writeForeignFile(QStringLiteral("csv"), QDir(m_in).filePath(QStringLiteral("table.csv"))));
    BatchConvertDialog *dialog = openConverter();
    BoxAnswers answers;
    startRun(dialog, m_in, m_out, format);
    QCOMPARE(answers.titles, QStringList{QStringLiteral("Finished!")});
    QCOMPARE(answers.texts, QStringList{text});
    // This also proves that index.csv exists, which the comparison with an empty array below could
    // not tell.
    QCOMPARE(QDir(m_out).entryList(QDir::Files, QDir::Name), written);
    if (!written.isEmpty()) {
        QCOMPARE(bytesOf(QDir(m_out).filePath(QStringLiteral("index.html"))), QByteArray("<html><body>\n</body></html>\n"));
        QCOMPARE(bytesOf(QDir(m_out).filePath(QStringLiteral("index.csv"))), QByteArray());
        QCOMPARE(QJsonDocument::fromJson(bytesOf(QDir(m_out).filePath(QStringLiteral("index.json")))).array(),
                 QJsonArray());
    }
}

void tst_BatchConvert::subFoldersReappearBelowTheOutput_data()
{
    QTest::addColumn<bool>("subFolders");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("text");
    QTest::newRow("with sub-folders") << true << QStringList{"a/b/x.csv", "top.csv"} << "Finished converting 2 files.";
    QTest::newRow("without") << false << QStringList{"top.csv"} << "Finished converting 1 files.";
}

void tst_BatchConvert::subFoldersReappearBelowTheOutput()
{
    QFETCH(bool, subFolders);
    QFETCH(QStringList, results);
    QFETCH(QString, text);
    QVERIFY(QDir(m_in).mkpath(QStringLiteral("a/b")));
    QVERIFY(writeForeignFile(QStringLiteral("inspiration"), QDir(m_in).filePath(QStringLiteral("a/b/x.isf"))));
    QVERIFY(writeForeignFile(QStringLiteral("inspiration"), QDir(m_in).filePath(QStringLiteral("top.isf"))));
    BatchConvertDialog::setExporterFactory([](int type) -> Orvan::Persistence::DocExporter * {
        // Null for every other type leaves CSV as the only format with a writer.
        return type == 24 ? new TitlesExporter : nullptr;
    });
    BatchConvertDialog *dialog = openConverter();
    if (!subFolders)
        clickBox(dialog->findChild<QCheckBox *>(QStringLiteral("includeSubFoldersCB")));
    BoxAnswers answers;
    startRun(dialog, m_in, m_out, QStringLiteral("CSV File"));
    QCOMPARE(answers.texts, QStringList{text});
    QStringList found;
    // Collects the expected files that exist, so a failure shows which of them is missing.
    for (const QString &result : results) {
        if (QFileInfo::exists(QDir(m_out).filePath(result)))
            found.append(result);
    }
    QCOMPARE(found, results);
    // top.csv is the last result in both rows, so its content is checked with and without
    // sub-folders.
    QCOMPARE(bytesOf(QDir(m_out).filePath(results.last())), QByteArray("Alpha\nBeta\n"));
    // Without sub-folders not even an empty folder "a" may be created.
    QCOMPARE(QFileInfo::exists(QDir(m_out).filePath(QStringLiteral("a"))), subFolders);
}

void tst_BatchConvert::foreignMapBecomesANativeDocument()
{
    QVERIFY(writeForeignFile(QStringLiteral("mindview"), QDir(m_in).filePath(QStringLiteral("plan.old.mvdx"))));
    QVERIFY(writeForeignFile(QStringLiteral("inspiration"), QDir(m_in).filePath(QStringLiteral("trip.ist"))));
    const QByteArray original = bytesOf(QDir(m_in).filePath(QStringLiteral("plan.old.mvdx")));
    BatchConvertDialog *dialog = openConverter();
    BoxAnswers answers;
    startRun(dialog, m_in, m_out, QStringLiteral("Think Weave Document (*.twvd *.twvt)"));
    // A single text means that no question came up on the way: both files were converted and only
    // the closing report was shown.
    QCOMPARE(answers.texts, QStringList{QStringLiteral("Finished converting 2 files.")});
    // The native importer has to accept the result, so this checks real conversion and not just a
    // renamed copy.
    QCOMPARE(nativeContent(QDir(m_out).filePath(QStringLiteral("plan.old.twvd"))).ideas,
             (QStringList{"Child", "Root"}));
    // A template stays a template.
    QCOMPARE(nativeContent(QDir(m_out).filePath(QStringLiteral("trip.twvt"))).links, QStringList{"Alpha -> Beta"});
    // The source must come through the run byte for byte unchanged.
    QCOMPARE(bytesOf(QDir(m_in).filePath(QStringLiteral("plan.old.mvdx"))), original);
}

void tst_BatchConvert::existingOutputIsOverwrittenOnlyWhenAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("overwritten");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true << "Finished!" << "Finished converting 1 files.";
    // No ends the whole run instead of skipping the file, hence the title "Aborted" and a count of
    // 0.
    QTest::newRow("no") << int(QMessageBox::No) << false << "Aborted" << "Aborted after converting 0 files.";
}

void tst_BatchConvert::existingOutputIsOverwrittenOnlyWhenAsked()
{
    QFETCH(int, answer);
    QFETCH(bool, overwritten);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QVERIFY(writeForeignFile(QStringLiteral("mindmanager"), QDir(m_in).filePath(QStringLiteral("map.mmap"))));
    const QString target = QDir(m_out).filePath(QStringLiteral("map.twvd"));
    // The target holds just "x", so any real document written over it is noticed.
    QVERIFY(writeBytes(target));
    BatchConvertDialog *dialog = openConverter();
    // Only the question gets the row's answer. The report that follows takes the default OK.
    BoxAnswers answers({QMessageBox::StandardButton(answer)});
    startRun(dialog, m_in, m_out, QStringLiteral("Think Weave Document (*.twvd *.twvt)"));
    QCOMPARE(answers.titles, (QStringList{"Output file already exists", title}));
    QCOMPARE(answers.texts.first(),
             QStringLiteral("Output file %1 already exists.<br><br>Do you wish to continue?").arg(target));
    QCOMPARE(answers.texts.last(), text);
    QCOMPARE(bytesOf(target) != QByteArray("x"), overwritten);
}

// The prefixes a, b and c fix the order of the files, so the two failures come before the good
// file and the answers meet the right boxes.
void tst_BatchConvert::failuresAreReportedAndTheRunGoesOn()
{
    const QDir in(m_in);
    // No reader takes the first; the native reader refuses the second, made by a newer version.
    QVERIFY(writeBytes(in.filePath(QStringLiteral("a-garbage.isf"))));
    QVERIFY(writeBytes(in.filePath(QStringLiteral("b-newer.twvd")),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orvan version=\"9.0\"></Orvan>\n"));
    QVERIFY(writeForeignFile(QStringLiteral("mindview"), in.filePath(QStringLiteral("c-good.mvdx"))));
    BatchConvertDialog *dialog = openConverter();
    BoxAnswers answers({QMessageBox::Yes, QMessageBox::Yes});
    startRun(dialog, m_in, m_out, QStringLiteral("Think Weave Document (*.twvd *.twvt)"));
    // The two failures have different titles: the foreign file fails to import, the native one
    // fails to load. Yes to both lets the run reach the third file.
    QCOMPARE(answers.titles, (QStringList{"Failed to import file", "Failed to load file", "Finished!"}));
    QVERIFY(answers.texts.at(0).startsWith(
        QStringLiteral("Failed to import file %1.<br>").arg(in.filePath(QStringLiteral("a-garbage.isf")))));
    QVERIFY(answers.texts.at(0).endsWith(QStringLiteral("<br>Do you wish to continue?")));
    QVERIFY(answers.texts.at(1).startsWith(
        QStringLiteral("Failed to load file %1.<br>").arg(in.filePath(QStringLiteral("b-newer.twvd")))));
    const QString end = answers.texts.at(2);
    // The count covers successes only. Below it the report lists each file left out with its path
    // and a reason, in the order they were met.
    QVERIFY2(end.startsWith(QStringLiteral("Finished converting 1 files.<br><br>Not converted:<br>%1: ")
                                .arg(in.filePath(QStringLiteral("a-garbage.isf")))),
             qPrintable(end));
    QVERIFY(end.contains(QStringLiteral("<br>%1: ").arg(in.filePath(QStringLiteral("b-newer.twvd")))));
    QCOMPARE(QDir(m_out).entryList(QDir::Files), QStringList{QStringLiteral("c-good.twvd")});
}

void tst_BatchConvert::noToAFailureEndsTheRun()
{
    const QDir in(m_in);
    QVERIFY(writeBytes(in.filePath(QStringLiteral("a-garbage.isf"))));
    QVERIFY(writeForeignFile(QStringLiteral("mindview"), in.filePath(QStringLiteral("c-good.mvdx"))));
    BatchConvertDialog *dialog = openConverter();
    BoxAnswers answers({QMessageBox::No});
    startRun(dialog, m_in, m_out, QStringLiteral("Think Weave Document (*.twvd *.twvt)"));
    QCOMPARE(answers.titles, (QStringList{"Failed to import file", "Aborted"}));
    QVERIFY(answers.texts.last().startsWith(QStringLiteral("Aborted after converting 0 files.")));
    // c-good.mvdx could have been converted, so an empty folder shows that the run stopped before
    // reaching it.
    QVERIFY(QDir(m_out).isEmpty());
}

// Every target exists already, so each file that is reached raises a question. That makes the
// noted titles a record of how far the run got.
void tst_BatchConvert::abortEndsTheRunAfterTheCurrentFile()
{
    for (const char *name : {"a", "b", "c"}) {
        QVERIFY(writeForeignFile(QStringLiteral("mindview"), QDir(m_in).filePath(QLatin1String(name) + QStringLiteral(".mvdx"))));
        QVERIFY(writeBytes(QDir(m_out).filePath(QLatin1String(name) + QStringLiteral(".twvd"))));
    }
    BatchConvertDialog *dialog = openConverter();
    BoxAnswers answers({QMessageBox::Yes});
    // While the first file's question is up, the person presses Abort in the progress window.
    answers.whileUp = [dialog](int index) {
        auto *progress = dialog->findChild<QProgressDialog *>();
        // Limited to the first box, as the hook is also called for the closing report. If the
        // progress window were missing, the run would go on and the question about b.twvd would
        // show up in the titles.
        if (index == 0 && progress && progress->isVisible()) {
            for (QPushButton *button : progress->findChildren<QPushButton *>())
                button->click();
        }
    };
    startRun(dialog, m_in, m_out, QStringLiteral("Think Weave Document (*.twvd *.twvt)"));
    // The hook presses Abort before Yes is clicked, so file a is still finished and counted. The
    // run then ends before asking about b.
    QCOMPARE(answers.titles, (QStringList{"Output file already exists", "Aborted"}));
    QCOMPARE(answers.texts.last(), QStringLiteral("Aborted after converting 1 files."));
    QVERIFY(bytesOf(QDir(m_out).filePath(QStringLiteral("a.twvd"))) != "x");
    QCOMPARE(bytesOf(QDir(m_out).filePath(QStringLiteral("b.twvd"))), QByteArray("x"));
}

void tst_BatchConvert::nothingReadIsWrittenOver()
{
    const QDir in(m_in);
    QVERIFY(writeNativeDocument(in.filePath(QStringLiteral("plan.twvd"))));
    // The tag makes the two documents differ in their bytes, so that a later comparison can tell
    // which of them a copy came from.
    QVERIFY(writeNativeDocument(in.filePath(QStringLiteral("plan.old.twvd")), {QStringLiteral("old")}));
    const QByteArray plan = bytesOf(in.filePath(QStringLiteral("plan.twvd")));
    const QByteArray old = bytesOf(in.filePath(QStringLiteral("plan.old.twvd")));
    BatchConvertDialog *dialog = openConverter();

    {
        // Converting in place: every result would be its own source.
        BoxAnswers converting;
        startRun(dialog, m_in, m_in, QStringLiteral("Think Weave Document (*.twvd *.twvt)"));
        // No overwrite question appears: a file that would replace itself is left out and named in
        // the report. plan.old.twvd is listed first, as "o" sorts before "t".
        QCOMPARE(converting.titles, QStringList{QStringLiteral("Finished!")});
        QVERIFY2(converting.texts.first().startsWith(
                     QStringLiteral("Finished converting 0 files.<br><br>Not converted:<br>%1: Its result would replace")
                         .arg(in.filePath(QStringLiteral("plan.old.twvd")))),
                 qPrintable(converting.texts.first()));
    }

    // An upload folder in place: plan.old.twvd would become plan.twvd, which this run reads.
    BoxAnswers uploading;
    startRun(dialog, m_in, m_in, QStringLiteral("Think Weave Document (*.twvd), index"));
    QCOMPARE(uploading.texts, QStringList{QStringLiteral("Finished copying 2 files.")});
    QCOMPARE(bytesOf(in.filePath(QStringLiteral("plan.twvd"))), plan);
    QCOMPARE(bytesOf(in.filePath(QStringLiteral("plan.old.twvd"))), old);
    // plan.old.twvd is cut to plan, but plan.twvd is reserved as a source of this run, so the copy
    // becomes plan-2.twvd.
    QCOMPARE(bytesOf(in.filePath(QStringLiteral("plan-2.twvd"))), old);
}

void tst_BatchConvert::uploadFolderWithThumbnailsAndIndexes()
{
    const QDir in(m_in);
    QVERIFY(in.mkpath(QStringLiteral("maps/2019")));
    // The empty tag is there to be dropped. The two folders on the path should turn up as tags
    // after the document's own.
    QVERIFY(writeNativeDocument(in.filePath(QStringLiteral("maps/2019/plan.old.twvd")),
                                {QStringLiteral("trip"), QStringLiteral(""), QStringLiteral("work")},
                                QStringLiteral("Ann")));
    QVERIFY(writeForeignFile(QStringLiteral("inspiration"), in.filePath(QStringLiteral("sketch.isf"))));
    BatchConvertDialog *dialog = openConverter();
    {
        BoxAnswers first;
        startRun(dialog, m_in, m_out, QStringLiteral("Think Weave Document (*.twvd), index"));
        // Only documents of this program go into the folder.
        QCOMPARE(first.texts,
                 QStringList{QStringLiteral("Finished copying 1 files.<br><br>Not copied:<br>%1: It is no document of "
                                            "this program.")
                                 .arg(in.filePath(QStringLiteral("sketch.isf")))});
    }
    const QDir out(m_out);
    // The copy lies directly in the output folder, since the folders survive only as tags. Its
    // thumbnail shares the base name.
    QCOMPARE(out.entryList(QDir::Files, QDir::Name),
             (QStringList{"index.csv", "index.html", "index.json", "plan.png", "plan.twvd"}));
    // The document is copied byte for byte rather than read and exported again.
    QCOMPARE(bytesOf(out.filePath(QStringLiteral("plan.twvd"))), bytesOf(in.filePath(QStringLiteral("maps/2019/plan.old.twvd"))));
    QCOMPARE(QImage(out.filePath(QStringLiteral("plan.png"))).pixelColor(5, 5), QColor(Qt::darkGreen));
    const QJsonObject entry =
        QJsonDocument::fromJson(bytesOf(out.filePath(QStringLiteral("index.json")))).array().first().toObject();
    QCOMPARE(entry.value(QStringLiteral("filename")).toString(), QStringLiteral("plan.twvd"));
    QCOMPARE(entry.value(QStringLiteral("thumb")).toString(), QStringLiteral("plan.png"));
    QCOMPARE(entry.value(QStringLiteral("author")).toString(), QStringLiteral("Ann"));
    QCOMPARE(entry.value(QStringLiteral("tags")).toArray(), (QJsonArray{"trip", "work", "maps", "2019"}));
    // Plain names are written without quotes, unlike those with special characters, and the only
    // row has no newline after it.
    QCOMPARE(bytesOf(out.filePath(QStringLiteral("index.csv"))), QByteArray("plan.twvd,plan.png"));
    QVERIFY(bytesOf(out.filePath(QStringLiteral("index.html"))).contains("<a href=\"plan.twvd\"><img src=\"plan.png\">plan.twvd</a><br>"));

    // A second run lists only its own files.
    QVERIFY(QDir(in.filePath(QStringLiteral("maps"))).removeRecursively());
    QVERIFY(writeNativeDocument(in.filePath(QStringLiteral("other.twvd"))));
    BoxAnswers second;
    startRun(dialog, m_in, m_out, QStringLiteral("Think Weave Document (*.twvd), index"));
    const QJsonArray entries = QJsonDocument::fromJson(bytesOf(out.filePath(QStringLiteral("index.json")))).array();
    // The same dialog is used again, so this also shows that entries of the first run are not
    // carried over. The leftover plan.twvd must not be listed either.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("other.twvd"));
}

// Because the Q_OBJECT class is defined in a .cpp file, the code that moc generates for it has to
// be included after the class, at the end of the file.
TW_TEST_MAIN(tst_BatchConvert)
#include "tst_batchconvert.moc"
