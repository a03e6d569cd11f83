/*
 * Drives the document properties dialog the way a user would and checks which edits reach the
 * document, when they do, and what each page shows. A typical test prepares the document, opens
 * the dialog through PropertiesDialogDriver, finds fields by object name, presses buttons and then
 * reads the document again. The document has to be prepared before the driver is created, because
 * the expected field texts are those of that moment. init() supplies a new map for each test
 * function; tests that need another program setup drop it first.
 */
#include "app/docman/DocumentManager.h"
#include "app/properties/DocumentPropertiesDialog.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/BlobNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/settings/FeatureIds.h"
#include "richtext/TextForms.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/PropertiesFixture.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

using Orvan::DocMan::DocumentPropertiesDialog;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
using TestSupport::PropertiesDialogDriver;

class tst_DocumentProperties : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void propertiesCommandOpensTheDialogOverTheWindow();
    void summaryReachesTheDocumentOnlyWhenApplied_data();
    void summaryReachesTheDocumentOnlyWhenApplied();
    void notesThatLookLikeMarkupStayAsWritten();
    void changesWithoutAFlagOfTheirOwnMarkTheDocumentUnsaved_data();
    void changesWithoutAFlagOfTheirOwnMarkTheDocumentUnsaved();
    void switchingAutosaveOnAsksForTheProgramOption_data();
    void switchingAutosaveOnAsksForTheProgramOption();
    void newDocumentHasNoFilePage();
    void savedDocumentShowsItsFileFacts();
    void statisticsCountTheDocument();
    void switchedOffPagesAreMissingAndApplyStillSpreadsShares();
    void aDeletedDocumentLeavesTheDialogHarmless();

private:
    // Valid only while m_map is set; a test that resets m_map has to use a document of its own.
    DocumentObj *doc() const { return m_map->doc(); }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_DocumentProperties::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_DocumentProperties::cleanup()
{
    m_map.reset();
}

void tst_DocumentProperties::propertiesCommandOpensTheDialogOverTheWindow()
{
    // This test brings up a program with real windows through its own fixture, so the one from
    // init() goes first. cleanup() then resets an empty pointer, which does nothing.
    m_map.reset();
    TestSupport::FileCommandsFixture fixture;
    Orvan::DocWindowMan::DocWindow *window = fixture.openWindow();
    auto *document = DocumentObj::toDocumentObj(window->document());
    document->setTitle(QStringLiteral("Plan of the year"));

    // Registered under the name the ribbon's File menu looks for.
    QAction *command = window->container()->documentManager()->action(QStringLiteral("fileproperties"));
    QVERIFY(command);
    // The same action must be found in two places under two names: the short one in the document
    // manager, the longer one in the container's registry.
    QCOMPARE(window->container()->registry()->objectByName(QStringLiteral("filepropertiesdocman")), command);
    QVERIFY(command->isEnabled());
    command->trigger();

    // Reaching this line with the dialog still visible shows that trigger() does not wait for it
    // to close. The QPointer turns null when the dialog is deleted, which is what the last check
    // of this test waits for.
    QPointer<DocumentPropertiesDialog> dialog = window->findChild<DocumentPropertiesDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("SummaryTab"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("titleLineEdit"))->text(), QStringLiteral("Plan of the year"));

    // Closing the dialog deletes it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The deletion may come only once the event loop runs again, so the check is repeated until it
    // does.
    QTRY_VERIFY(!dialog);
}

// Each row lists the buttons pressed in order. "applied" tells whether the new values must be in
// the document afterwards, "staysOpen" whether the dialog is still up. Cancel after Apply closes
// the dialog but takes nothing back.
void tst_DocumentProperties::summaryReachesTheDocumentOnlyWhenApplied_data()
{
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("cancel") << QList<int>{QDialogButtonBox::Cancel} << false << false;
    QTest::newRow("apply, then cancel") << QList<int>{QDialogButtonBox::Apply, QDialogButtonBox::Cancel} << true
                                        << false;
    QTest::newRow("ok") << QList<int>{QDialogButtonBox::Ok} << true << false;
    QTest::newRow("apply twice") << QList<int>{QDialogButtonBox::Apply, QDialogButtonBox::Apply} << true << true;
}

void tst_DocumentProperties::summaryReachesTheDocumentOnlyWhenApplied()
{
    QFETCH(QList<int>, buttons);
    QFETCH(bool, applied);
    QFETCH(bool, staysOpen);
    doc()->setTitle(QStringLiteral("Old title"));
    doc()->setAuthor(QStringLiteral("Ann"));
    // The second tag starts with a blank on purpose: joining "x" and " y z" with ";" gives "x; y
    // z", so the blank seen in the field belongs to the tag and not to the separator.
    doc()->setTags({QStringLiteral("x"), QStringLiteral(" y z")});

    PropertiesDialogDriver driver(doc());
    auto *tags = driver.find<QLineEdit>("tagsLineEdit");
    // Shown joined with ";", no blanks added or taken away.
    QCOMPARE(tags->text(), QStringLiteral("x; y z"));
    PropertiesDialogDriver::retype(driver.find<QLineEdit>("titleLineEdit"), QStringLiteral("New title"));
    PropertiesDialogDriver::retype(driver.find<QLineEdit>("authorLineEdit"), QStringLiteral("Bob"));
    // Empty parts are dropped; a blank after a semicolon stays with the next tag.
    PropertiesDialogDriver::retype(tags, QStringLiteral("a;;b; c"));
    for (int button : buttons)
        driver.press(QDialogButtonBox::StandardButton(button));

    QCOMPARE(driver.isOpen(), staysOpen);
    QCOMPARE(doc()->title(), applied ? QStringLiteral("New title") : QStringLiteral("Old title"));
    QCOMPARE(doc()->author(), applied ? QStringLiteral("Bob") : QStringLiteral("Ann"));
    QCOMPARE(doc()->tags(), applied ? QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(" c")})
                                    : QStringList({QStringLiteral("x"), QStringLiteral(" y z")}));
}

void tst_DocumentProperties::notesThatLookLikeMarkupStayAsWritten()
{
    // QTextEdit guesses the format in setText() and would take these strings for rich text: the
    // tags would vanish and "&amp;" would turn into "&". They survive only if the dialog both
    // fills and reads the fields as plain text.
    const QString notes = QStringLiteral("<b>Draft</b> & <i>notes</i>\nsecond line");
    const QString description = QStringLiteral("<p>for &amp; about</p>");
    doc()->setNotes(notes);
    doc()->documentSettings()->setDescription(description);
    // Starting clean makes the last check meaningful: Ok without an edit must write nothing that
    // marks the document as changed, even though two pages were shown.
    doc()->setClean();

    PropertiesDialogDriver driver(doc());
    QCOMPARE(driver.find<QTextEdit>("notesTextEdit")->toPlainText(), notes);
    QVERIFY(driver.showPage("styleTab"));
    QCOMPARE(driver.find<QTextEdit>("styleDescriptionTE")->toPlainText(), description);
    driver.press(QDialogButtonBox::Ok);

    QCOMPARE(doc()->notes(), notes);
    QCOMPARE(doc()->documentSettings()->description(), description);
    QVERIFY(!doc()->isDirty());
}

void tst_DocumentProperties::changesWithoutAFlagOfTheirOwnMarkTheDocumentUnsaved_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("unsaved");
    // The control row: Apply alone, with no edit, must leave the document clean. Without it the
    // other rows would also pass if Apply marked the document every time.
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("title") << "title" << true;
    QTest::newRow("style title") << "style title" << true;
    QTest::newRow("style description") << "style description" << true;
    QTest::newRow("autosave switch") << "autosave" << true;
}

void tst_DocumentProperties::changesWithoutAFlagOfTheirOwnMarkTheDocumentUnsaved()
{
    QFETCH(QString, change);
    QFETCH(bool, unsaved);
    // The result is not used. The call stands before setClean() so that whatever a first access to
    // the settings does to the document is not counted as a change made by the dialog.
    doc()->documentSettings();
    doc()->setClean();

    PropertiesDialogDriver driver(doc());
    if (change == QLatin1String("title")) {
        PropertiesDialogDriver::retype(driver.find<QLineEdit>("titleLineEdit"), QStringLiteral("Named"));
    } else if (change == QLatin1String("style title")) {
        QVERIFY(driver.showPage("styleTab"));
        PropertiesDialogDriver::retype(driver.find<QLineEdit>("styleTitleLE"), QStringLiteral("Plain style"));
    } else if (change == QLatin1String("style description")) {
        QVERIFY(driver.showPage("styleTab"));
        auto *description = driver.find<QTextEdit>("styleDescriptionTE");
        description->setFocus();
        QTest::keyClicks(description, QStringLiteral("Calm colours"));
    } else if (change == QLatin1String("autosave")) {
        QVERIFY(driver.showPage("AutosaveTab"));
        PropertiesDialogDriver::toggle(driver.find<QCheckBox>("autoSaveEnabledCheckBox"));
    }
    driver.press(QDialogButtonBox::Apply);
    QCOMPARE(doc()->isDirty(), unsaved);
}

// "questions" is the total over the two Apply presses in the test. With Yes the first press turns
// the program option on, so the second has nothing to ask: 1. With No the option stays off and
// each press asks: 2. In the first row no question comes, so its answer is never used.
void tst_DocumentProperties::switchingAutosaveOnAsksForTheProgramOption_data()
{
    QTest::addColumn<bool>("optionBefore");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("optionAfter");
    QTest::newRow("option on: nothing asked") << true << int(QDialogButtonBox::No) << 0 << true;
    QTest::newRow("option off, Yes") << false << int(QDialogButtonBox::Yes) << 1 << true;
    QTest::newRow("option off, No: asked again on the next Apply") << false << int(QDialogButtonBox::No) << 2
                                                                   << false;
}

void tst_DocumentProperties::switchingAutosaveOnAsksForTheProgramOption()
{
    QFETCH(bool, optionBefore);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, optionAfter);
    Orvan::OrvanBase::AppEnv *options = Orvan::OrvanBase::AppEnv::instance();
    options->setAutoSaveFiles(optionBefore);
    doc()->setAutoSaveEnabled(false);

    PropertiesDialogDriver driver(doc());
    QVERIFY(driver.showPage("AutosaveTab"));
    PropertiesDialogDriver::toggle(driver.find<QCheckBox>("autoSaveEnabledCheckBox"));
    // Has to exist before Apply is pressed, since the question comes up during the press.
    // Repeating is needed for the row that answers No twice.
    TestSupport::DialogAnswerer answerer{QDialogButtonBox::StandardButton(answer)};
    answerer.setRepeat(true);
    driver.press(QDialogButtonBox::Apply);
    driver.press(QDialogButtonBox::Apply);

    QCOMPARE(answerer.answered(), questions);
    if (questions > 0) {
        QCOMPARE(answerer.lastTitle(), QStringLiteral("Enable Autosave?"));
        QCOMPARE(answerer.lastText(),
                 QStringLiteral("Autosave is currently disabled in Tools->Options->General Options->Autosave, Enable?"));
    }
    QCOMPARE(options->autoSaveFiles(), optionAfter);
    // The document's own switch is on in every row, even after No: the answer decides only about
    // the program option.
    QVERIFY(doc()->autoSaveEnabled());
}

void tst_DocumentProperties::newDocumentHasNoFilePage()
{
    doc()->setAutoSaveEnabled(false);
    PropertiesDialogDriver driver(doc());
    // The comparison covers order as well as presence. "FileTab" is absent because the document
    // has no file name; savedDocumentShowsItsFileFacts() opens that page once a name is set.
    QCOMPARE(driver.pages(), QStringList({"SummaryTab", "styleTab", "StatisticsTab", "IdeaWordCountTab",
                                          "AutosaveTab", "EmbeddedFilesTab"}));
    QVERIFY(driver.find<QLineEdit>("fileNameLineEdit")->text().isEmpty());
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(doc()->version().major())
                                .arg(doc()->version().minor())
                                .arg(doc()->version().patch());
    // No autosave yet: the date is left out, the versions are still given.
    QCOMPARE(driver.find<QLabel>("autoSaveInfoLabel")->text(),
             QStringLiteral("Last Autosave  Autosave version %1 File version %2")
                 .arg(QStringLiteral("%1.%2.%3")
                          .arg(doc()->autoSavedVersion().major())
                          .arg(doc()->autoSavedVersion().minor())
                          .arg(doc()->autoSavedVersion().patch()),
                      version));
    QVERIFY(!driver.find<QCheckBox>("autoSaveEnabledCheckBox")->isChecked());
    QCOMPARE(driver.find<QLabel>("versionTextLabel")->text(), version);
}

void tst_DocumentProperties::savedDocumentShowsItsFileFacts()
{
    QTemporaryDir folder;
    // The 1234 bytes are not a readable document. Only the path given to setFileName() ties the
    // file to the document, so the page has to take its facts from the file system; the size is
    // expected as bare digits without separators or a unit.
    const QString path = TestSupport::writeTempFile(folder, QStringLiteral("plan.v2.twvd"), QByteArray(1234, 'x'));
    QVERIFY(!path.isEmpty());
    doc()->setFileName(path);

    PropertiesDialogDriver driver(doc());
    QCOMPARE(driver.find<QLineEdit>("fileNameLineEdit")->text(), path);
    QVERIFY(driver.showPage("FileTab"));
    // Only the last suffix is taken off the name.
    QCOMPARE(driver.find<QLineEdit>("baseNameLineEdit")->text(), QStringLiteral("plan.v2"));
    QCOMPARE(driver.find<QLineEdit>("locationLineEdit")->text(), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    QCOMPARE(driver.find<QLineEdit>("fileSizeLineEdit")->text(), QStringLiteral("1234"));
    QVERIFY(driver.find<QCheckBox>("readableCheckBox")->isChecked());
    QVERIFY(driver.find<QCheckBox>("writableCheckBox")->isChecked());
    QVERIFY(!driver.find<QCheckBox>("hiddenCheckBox")->isChecked());
    // Compared as ISO text, which stops at whole seconds, so fractions of a second that the file
    // system keeps cannot make the two differ.
    QCOMPARE(driver.find<QDateTimeEdit>("lastModifiedDateTimeEdit")->dateTime().toString(Qt::ISODate),
             QFileInfo(path).lastModified().toString(Qt::ISODate));
    // The dates are for reading only. Passing the field name to QVERIFY2 tells which of the three
    // failed.
    for (const char *field : {"createdDateTimeEdit", "lastAccessedDateTimeEdit", "lastModifiedDateTimeEdit"})
        QVERIFY2(!driver.find<QDateTimeEdit>(field)->isEnabled(), field);
}

void tst_DocumentProperties::statisticsCountTheDocument()
{
    Orvan::ShapeLib::ShapesFactory *shapes = Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    // The titles hold 2, 1 and 3 words, which makes the 6 expected below, in 3 ideas. Two ideas
    // take the circle and one the star.
    m_map->idea(QStringLiteral("one two"), Vec2D(0, 0))->setShape(shapes->shape(QStringLiteral("circle")), true);
    m_map->idea(QStringLiteral("three"), Vec2D(300, 0))->setShape(shapes->shape(QStringLiteral("circle")), true);
    m_map->idea(QStringLiteral("four five six"), Vec2D(0, 300))->setShape(shapes->shape(QStringLiteral("star")), true);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray png = Orvan::UIUtil::imageToByteArray(picture, "PNG");
    // The picture is added to the document node only and no idea shows it, yet it counts as an
    // image. The size expected is that of the PNG data, not of the 4 by 3 pixels. An empty return
    // value would mean that nothing was added.
    QVERIFY(!Orvan::Document::addBlobResource(doc()->documentNode(), QStringLiteral("red"), QStringLiteral("png"), png)
                 .isEmpty());

    PropertiesDialogDriver driver(doc());
    QVERIFY(driver.showPage("StatisticsTab"));
    QCOMPARE(driver.find<QLabel>("noIdeasTextLabel")->text(), QStringLiteral("3"));
    QCOMPARE(driver.find<QLabel>("noWordsTextLabel")->text(), QStringLiteral("6"));
    QCOMPARE(driver.find<QLabel>("noImagesTextLabel")->text(), QStringLiteral("1 (%1 bytes)").arg(png.size()));
    // Two ideas wear one shape: the document holds it once.
    QCOMPARE(driver.find<QLabel>("noShapesTextLabel")->text(), QStringLiteral("2"));
}

void tst_DocumentProperties::switchedOffPagesAreMissingAndApplyStillSpreadsShares()
{
    // The features have to be off before the dialog is built, so this test uses a program of its
    // own in place of the fixture from init().
    m_map.reset();
    const TestSupport::SwitchedOffDocument program({Orvan::FeatureMan::EditEmbeddedFiles,
                                                    Orvan::FeatureMan::ShowWordCount});
    DocumentObj *document = program.doc();
    Orvan::Document::LayeredNode *top = document->documentNode();
    IdeaNode *plan = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, top, 0, Vec2D(0, 0));
    QList<IdeaNode *> sections;
    // The shares add up to 110, so Apply has to bring them down to 100. 50 * 100 / 110 is 45.45
    // and 30 * 100 / 110 is 27.27; the whole parts 45, 27 and 27 make only 99, and the missing one
    // goes to the first section: 46, 27, 27.
    for (int share : {50, 30, 30}) {
        const double step = 100 * sections.size();
        // The sections land at (0, -400), (100, -300) and (200, -200), apart from each other and
        // from the plan at (0, 0).
        IdeaNode *section = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, top, 0, Vec2D(step, step - 400));
        Orvan::Document::addLink(top, 0, plan->id(), section->id(), Orvan::UIUtil::Vec2DList(), plan->id());
        section->setRequiredWordCount(0, share);
        sections.append(section);
    }

    PropertiesDialogDriver driver(document);
    // Compared with a new document under full features, "IdeaWordCountTab" and "EmbeddedFilesTab"
    // are gone. The shares are still adjusted by Apply, so that work must not depend on the word
    // count page being there.
    QCOMPARE(driver.pages(), QStringList({"SummaryTab", "styleTab", "StatisticsTab", "AutosaveTab"}));
    driver.press(QDialogButtonBox::Apply);
    QCOMPARE(QList<int>({sections.at(0)->requiredWordCount(0), sections.at(1)->requiredWordCount(0),
                         sections.at(2)->requiredWordCount(0)}),
             QList<int>({46, 27, 27}));
    // The adjustment goes through the undo stack, so the user can take it back; being on top, it
    // is the latest step.
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("adjust required number of words"));
}

void tst_DocumentProperties::aDeletedDocumentLeavesTheDialogHarmless()
{
    // Held by a raw pointer because the test itself deletes the document while the dialog is open.
    // The map from init() stays alive but plays no part here.
    auto *document = new DocumentObj(nullptr);
    document->createDefaultStructure();
    document->setTitle(QStringLiteral("Kept"));
    PropertiesDialogDriver driver(document);
    // Leaves an unapplied edit in the dialog, so that Apply has something to write when the
    // document is already gone.
    PropertiesDialogDriver::retype(driver.find<QLineEdit>("titleLineEdit"), QStringLiteral("Lost"));
    delete document;
    driver.press(QDialogButtonBox::Apply);
    // Ok still has to close the dialog, although there is no document left to take the values.
    driver.press(QDialogButtonBox::Ok);
    QVERIFY(!driver.isOpen());
}

TW_TEST_MAIN(tst_DocumentProperties)
#include "tst_documentproperties.moc"
