/*
 * Saves the styles of a settings record to a file through the export dialog and reads them into
 * another record through the import dialog, checking the file's bytes, the offered styles, the
 * refusals and the folders proposed. Many tests use free records and a plain host widget; the
 * others go through a window's actions or the settings dialog. The dialogs open without blocking
 * as children of their host, where findChild gets them, and are deleted after closing, so a test
 * waits for one to go before looking for the next. Whatever answers a file dialog has to exist
 * before the click that opens it.
 */
#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/WebExportStyle.h"
#include "framework/app/AppEnv.h"
#include "framework/app/OrvanInstallationInfo.h"
#include "ribbon/settings/ExportSettingsDialog.h"
#include "ribbon/settings/ImportSettingsDialog.h"
#include "ribbon/settings/SettingsUIManager.h"
#include "ribbon/settings/StyleFiles.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/ribbon/SettingsFixture.h"
#include "tests/support/ChildRows.h"
#include "tests/support/ModalStep.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WriteFaults.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QTextCodec>

#include <memory>

using Orvan::Document::DocumentSettings;
using Orvan::SettingsUI::ExportSettingsDialog;
using Orvan::SettingsUI::ImportSettingsDialog;
using TestSupport::FolderAnswerer;
using TestSupport::SettingsWindowFixture;

namespace {

// The record belongs to no document, and the caller owns it, so it has to stay alive while a
// dialog works on it. The title serves as a marker: it shows afterwards whether an import reached
// the target.
std::unique_ptr<DocumentSettings> freeRecord(const QString &title)
{
    auto record = std::make_unique<DocumentSettings>(nullptr, nullptr, nullptr);
    record->setTitle(title);
    return record;
}

// A file that cannot be opened gives the same empty result as an empty file, so a test that
// compares contents should first make sure it has some.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so its bytes are there for the next reader. A failing QVERIFY
// leaves this helper alone: the failure is recorded, but the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Saves the styles of the mask through the export dialog, as a user picks them and names the file.
void exportThroughDialog(QWidget *host, DocumentSettings *source, const QString &typedName, int mask)
{
    Orvan::SettingsUI::openExportDialog(host, source);
    QPointer<ExportSettingsDialog> dialog = host->findChild<ExportSettingsDialog *>();
    QVERIFY(dialog);
    // Every box is set on or off from the mask, so the choice the dialog opens with does not
    // matter. A box is checked when its styleBit is among the bits of the mask.
    for (QCheckBox *box : dialog->styleBoxes())
        box->setChecked(mask & box->property("styleBit").toInt());
    // Made before the click, because saving asks for a file name and this gives typedName as the
    // answer.
    FolderAnswerer answerer(typedName);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // Exactly one file dialog may have come up for one save.
    QCOMPARE(answerer.browsers(), 1);
    // Waits for the deletion, so that a later search in the same host cannot find this dialog
    // again.
    QTRY_VERIFY(!dialog);
}

// The path of a style file saved under the name in the test's folder.
QString exportedFile(const SettingsWindowFixture &fixture, QWidget *host, DocumentSettings *source, const char *name,
                     int mask)
{
    // The name should carry its suffix already: the export adds ".style" to a bare name, and the
    // path returned here would then not be that of the written file.
    const QString path = QDir(fixture.path()).filePath(QLatin1String(name));
    exportThroughDialog(host, source, path, mask);
    return path;
}

// The import dialog over the file, or null when the file was refused.
ImportSettingsDialog *importDialogFor(QWidget *host, DocumentSettings *target, const QString &path)
{
    // The answerer lives only as long as this call, so the file has to be chosen before
    // importStyleFile returns.
    FolderAnswerer answerer(path);
    Orvan::SettingsUI::importStyleFile(host, target);
    return host->findChild<ImportSettingsDialog *>();
}

// isHidden() tells whether a box itself was hidden, whereas isVisible() would also be false for
// every box while the dialog is not on screen.
QStringList shownBoxes(const ImportSettingsDialog *dialog)
{
    QStringList texts;
    for (QCheckBox *box : dialog->styleBoxes()) {
        if (!box->isHidden())
            texts << box->text();
    }
    return texts;
}

} // namespace

class tst_StyleFiles : public QObject
{
    Q_OBJECT

private slots:
    void exportedFileForm_data();
    void exportedFileForm();
    void faultKeepsTheOldStyleFile_data();
    void faultKeepsTheOldStyleFile();
    void utf16CopyImportsTheSame();
    void onlyTheStylesOfTheFileAreOffered();
    void nothingChosenImportsNothing();
    void refusedFiles_data();
    void refusedFiles();
    void uploadDestinationStaysTheDocuments();
    void startingFolder();
    void exportCommandRetitlesTheDocument();
    void saveDialogProposesTheStylesTitle();
    void settingsDialogHearsTheImport();
};

// typed is the name given in the file dialog, written the name the file must have on disk. A bare
// "a" becomes "a.style", while the suffixes .xml and .style are both kept as typed.
void tst_StyleFiles::exportedFileForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("no suffix") << "a" << "a.style";
    QTest::newRow("xml kept") << "a.xml" << "a.xml";
    QTest::newRow("style kept") << "b.style" << "b.style";
}

void tst_StyleFiles::exportedFileForm()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);

    SettingsWindowFixture fixture;
    QWidget host;
    host.show();
    // The title has a letter outside ASCII, which UTF-8 writes as two bytes, so a wrong encoding
    // shows in the file.
    auto source = freeRecord(QStringLiteral("Källa"));
    const QDir folder(fixture.path());
    exportThroughDialog(&host, source.get(), folder.filePath(typed), DocumentSettings::All);

    // In the row with "a", no file of that bare name may be left beside "a.style". In the other
    // rows the two names are equal, and the file is of course there.
    QVERIFY(!QFile::exists(folder.filePath(typed)) || typed == written);
    const QByteArray bytes = fileBytes(folder.filePath(written));
    // Looking at the very first bytes also rules out a byte-order mark, which would stand before
    // the declaration.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\"?>"));
    QVERIFY(bytes.endsWith('\n'));
    QVERIFY(bytes.contains("DocumentSettings"));
    // UTF-8 without a byte-order mark.
    QVERIFY(bytes.contains(QStringLiteral("Källa").toUtf8()));
}

void tst_StyleFiles::faultKeepsTheOldStyleFile_data()
{
    // The rows come from the shared helper, so a fault added there is tried on style files as
    // well.
    TestSupport::addWriteFaultRows();
}

// Exporting styles over an older style file on a full disk, a read-only file or into a gone
// folder keeps the old file and says which file and why. Run as an ordinary user.
void tst_StyleFiles::faultKeepsTheOldStyleFile()
{
    // Outside a child run the row is handed to ChildRows and the function ends here; the rest of
    // the body runs only where inChild() is true.
    if (!TestSupport::ChildRows::inChild())
        return TestSupport::ChildRows::verifyCurrentRow();
    QFETCH(TestSupport::WriteFault, fault);
    SettingsWindowFixture fixture;
    QWidget host;
    host.show();
    auto source = freeRecord(QStringLiteral("House style"));
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("styles/house.style"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // A first save without any fault makes the old file that the failing save must leave as it
    // was.
    exportThroughDialog(&host, source.get(), path, DocumentSettings::All);
    const QByteArray old = fileBytes(path);
    // Without this check, an unreadable first file would give empty bytes, and the later
    // comparison with the old contents could pass without proving anything.
    QVERIFY(!old.isEmpty());
    const auto failureBox = [&host] {
        for (QMessageBox *box : host.findChildren<QMessageBox *>()) {
            if (box->isVisible() && box->windowTitle() == QLatin1String("Error saving file"))
                return box;
        }
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires; a bare nullptr would not compile.
        return static_cast<QMessageBox *>(nullptr);
    };
    // Saved again over the file, which the file dialog asks about first; what the person was
    // told comes back.
    const auto exportAgain = [&] {
        // Collects everything the user was told, and also any step that went wrong, so an empty
        // list means that the save worked without a word.
        QStringList told;
        Orvan::SettingsUI::openExportDialog(&host, source.get());
        QPointer<ExportSettingsDialog> dialog = host.findChild<ExportSettingsDialog *>();
        if (!dialog)
            return told << QStringLiteral("no export dialog");
        // Yes answers the question about replacing the file, which comes up because the path
        // already exists.
        TestSupport::FileDialogAnswerer answerer({path}, QMessageBox::Yes);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // The export dialog has to close even when the save fails. If it stays, the list gets an
        // entry, which makes the later check for silence fail.
        if (!QTest::qWaitFor([&dialog] { return !dialog; }))
            told << QStringLiteral("the export dialog stayed");
        // The failure may show while the answerer is still there, which closes it.
        told << answerer.boxTitles().filter(QStringLiteral("Error saving file")).join(QLatin1Char(' '));
        told << answerer.boxTexts().filter(QStringLiteral("Failed"));
        if (QMessageBox *box = failureBox()) {
            told << box->windowTitle() << box->text();
            box->close();
        }
        // Joining an empty filter result gives an empty string, so a successful save would leave
        // one in the list. Removing it keeps isEmpty() a true sign of success.
        told.removeAll(QString());
        return told;
    };
    QStringList told;
    qint64 limit = -1;
    {
        // The fault holds only inside this block. It must be over before the second export, which
        // is expected to succeed.
        TestSupport::WriteFaultScope scope(fault, path, old.size());
        QVERIFY(scope.isReal());
        limit = scope.limit();
        told = exportAgain();
    }
    const QString said = told.join(QLatin1Char('\n'));
    QVERIFY2(said.contains(QLatin1String("Error saving file")), qPrintable(said));
    // With the folder gone nothing can be read at the path, so the result is empty. For every
    // other fault the old bytes must be there unchanged, neither cut short nor partly replaced.
    QCOMPARE(fileBytes(path), fault == TestSupport::WriteFault::VanishedFolder ? QByteArray() : old);
    // The message must give the full path and the reason for the fault; the reason is compared
    // without regard to case.
    QVERIFY2(said.contains(path) && said.contains(TestSupport::writeFaultReason(fault), Qt::CaseInsensitive),
             qPrintable(said));

    // The same save without the fault has to work silently, which shows that the failure left
    // nothing behind that blocks a later one.
    told = exportAgain();
    QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
    // The whole file is larger than the scope's limit, so where a limit on size was the fault, it
    // really stood in the way of the save.
    QVERIFY(fileBytes(path).size() > limit);
}

// Turns an exported UTF-8 file into UTF-16 with the same text, imports both, and expects the same
// styles and title from each. The XML declaration names no encoding, so the text needs no change
// for this.
void tst_StyleFiles::utf16CopyImportsTheSame()
{
    SettingsWindowFixture fixture;
    QWidget host;
    host.show();
    auto source = freeRecord(QStringLiteral("Wörter"));
    const QString utf8Path = exportedFile(fixture, &host, source.get(), "plain.style", DocumentSettings::All);

    const QString text = QString::fromUtf8(fileBytes(utf8Path));
    QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
    const QString utf16Path = QDir(fixture.path()).filePath(QStringLiteral("wide.style"));
    // IgnoreHeader keeps the encoder from writing a byte-order mark of its own. The line below
    // puts FF FE, the mark for little-endian, in front by hand, so the file has exactly one.
    const std::unique_ptr<QTextEncoder> encoder(utf16->makeEncoder(QTextCodec::IgnoreHeader));
    writeBytes(utf16Path, QByteArray("\xff\xfe", 2) + encoder->fromUnicode(text));

    int found[2] = {0, 0};
    const QString paths[2] = {utf8Path, utf16Path};
    for (int i = 0; i < 2; ++i) {
        // A new target for each round, so the title checked below cannot be left over from the
        // round before.
        auto target = freeRecord(QStringLiteral("target"));
        QPointer<ImportSettingsDialog> dialog = importDialogFor(&host, target.get(), paths[i]);
        QVERIFY2(dialog, qPrintable(paths[i]));
        // Read before the click, since the dialog is deleted once the import is done.
        found[i] = dialog->stylesFound();
        QSignalSpy accepted(dialog.data(), &ImportSettingsDialog::dialogFinished);
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
        // The signal has to come within the click itself; there is no wait before this check.
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(target->title(), QStringLiteral("Wörter"));
        // The dialog must be gone before the next round searches the same host, and before this
        // round's target is destroyed.
        QTRY_VERIFY(!dialog);
    }
    // Two counts of 0 would be equal as well, so the first must be shown to have found something.
    QVERIFY(found[0] != 0);
    QCOMPARE(found[1], found[0]);
}

void tst_StyleFiles::onlyTheStylesOfTheFileAreOffered()
{
    SettingsWindowFixture fixture;
    QWidget host;
    host.show();
    auto source = freeRecord(QStringLiteral("contents only"));
    const QString path = exportedFile(fixture, &host, source.get(), "toc.style", DocumentSettings::TOC);

    auto target = freeRecord(QStringLiteral("target"));
    ImportSettingsDialog *dialog = importDialogFor(&host, target.get(), path);
    QVERIFY(dialog);
    // The dialog has a box for other styles too but hides those the file lacks. The file was saved
    // with the TOC bit alone, so a single box remains.
    QCOMPARE(shownBoxes(dialog), QStringList{QStringLiteral("Table of Contents Settings")});
    dialog->reject();
}

void tst_StyleFiles::nothingChosenImportsNothing()
{
    SettingsWindowFixture fixture;
    QWidget host;
    host.show();
    auto source = freeRecord(QStringLiteral("new title"));
    const QString path = exportedFile(fixture, &host, source.get(), "all.style", DocumentSettings::All);

    auto target = freeRecord(QStringLiteral("kept"));
    QPointer<ImportSettingsDialog> dialog = importDialogFor(&host, target.get(), path);
    QVERIFY(dialog);
    for (QCheckBox *box : dialog->styleBoxes())
        box->setChecked(false);
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    QTRY_VERIFY(SettingsWindowFixture::visibleBox(QStringLiteral("No styles selected")));
    // The complaint leaves the import dialog open, so the user can still pick a style.
    QVERIFY(dialog);
    QCOMPARE(target->title(), QStringLiteral("kept"));
    SettingsWindowFixture::visibleBox(QStringLiteral("No styles selected"))->close();

    // A target gone meanwhile makes Import do nothing.
    dialog->styleBoxes().constFirst()->setChecked(true);
    // One style has been checked just before, so an empty choice is not what stops this import.
    // The dialog still holds on to its target and has to notice that the record is gone.
    target.reset();
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    QVERIFY(dialog);
    dialog->reject();
}

void tst_StyleFiles::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");

    // Starts like a real style file but breaks off inside a tag, so nothing read before the break
    // may be taken over.
    QTest::newRow("damaged") << QByteArray("<?xml version=\"1.0\"?>\n<DocumentSettings title=\"x\"><IdeaMapStyle");
    // Well-formed XML whose root is not DocumentSettings, so parsing alone does not make a file
    // acceptable.
    QTest::newRow("foreign xml") << QByteArray("<html><body><p>hello</p></body></html>\n");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the data has zero bytes in it; without it the array would end at
    // the first one, after 8 bytes instead of 16.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
}

void tst_StyleFiles::refusedFiles()
{
    QFETCH(QByteArray, content);

    SettingsWindowFixture fixture;
    QWidget host;
    host.show();
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("bad.style"));
    writeBytes(path, content);
    auto target = freeRecord(QStringLiteral("kept"));
    // Each kind of bad content must end the same way: no import dialog, one error box, and a
    // target that keeps its title.
    QVERIFY(!importDialogFor(&host, target.get(), path));
    QMessageBox *box = SettingsWindowFixture::visibleBox(QStringLiteral("Error"));
    QVERIFY(box);
    QVERIFY(box->text().contains(QStringLiteral("Unable to find styles in")));
    QCOMPARE(target->title(), QStringLiteral("kept"));
    box->close();
}

void tst_StyleFiles::uploadDestinationStaysTheDocuments()
{
    SettingsWindowFixture fixture;
    QWidget host;
    host.show();
    auto source = freeRecord(QStringLiteral("shared look"));
    source->webExportStyle()->setUploadHost(QStringLiteral("elsewhere.example"));
    source->webExportStyle()->setUploadUsername(QStringLiteral("someone"));
    // A value unlike the one a new record has, so it can be recognised both in the file and, if it
    // came across by mistake, in the target.
    source->printSettings()->setMarginRight(7.5);
    const QString path = exportedFile(fixture, &host, source.get(), "web.style", DocumentSettings::WebExport);
    // The host is written to the file, so it is the import that leaves it out, not the export.
    QVERIFY(fileBytes(path).contains("elsewhere.example"));

    auto target = freeRecord(QStringLiteral("mine"));
    target->webExportStyle()->setUploadHost(QStringLiteral("home.example"));
    target->webExportStyle()->setUploadUsername(QStringLiteral("me"));
    ImportSettingsDialog *dialog = importDialogFor(&host, target.get(), path);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    // The title shows that the import took place; without it, the unchanged host and user name
    // below would prove nothing.
    QCOMPARE(target->title(), QStringLiteral("shared look"));
    QCOMPARE(target->webExportStyle()->uploadHost(), QStringLiteral("home.example"));
    QCOMPARE(target->webExportStyle()->uploadUsername(), QStringLiteral("me"));
    // Nor does the file's page set-up come along with the chosen styles.
    QVERIFY(fileBytes(path).contains("marginright=\"7.5\""));
    // The test never sets the target's margin, so 2.0 is what a new record starts with. The file
    // holds 7.5, but page set-up was not among the exported styles chosen by the mask.
    QCOMPARE(target->printSettings()->marginRight(), 2.0);
}

// The folder is chosen in steps: the subfolder for the language in the user's styles folder comes
// first, and if that folder offers nothing the argument decides. With true the installation's
// styles folder is used, with false the user's documents folder.
void tst_StyleFiles::startingFolder()
{
    SettingsWindowFixture fixture;
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    const QDir root(fixture.path());
    QVERIFY(root.mkpath(QStringLiteral("styles/de")));
    QVERIFY(root.mkpath(QStringLiteral("empty")));
    QVERIFY(root.mkpath(QStringLiteral("documents")));
    // Turned off so that the folders set in this test are the ones used.
    env->setUseDefaultUserFolders(false);
    env->setUserDocumentsFolder(root.filePath(QStringLiteral("documents")));

    env->setLanguageCode(QStringLiteral("de"));
    env->setUserStylesFolder(root.filePath(QStringLiteral("styles")));
    // Compared as QDir, so two spellings of the same path count as equal. Both values of the
    // argument lead to styles/de, since a fallback is not needed here.
    QCOMPARE(QDir(Orvan::SettingsUI::stylesFolder(true)), QDir(root.filePath(QStringLiteral("styles/de"))));
    QCOMPARE(QDir(Orvan::SettingsUI::stylesFolder(false)), QDir(root.filePath(QStringLiteral("styles/de"))));

    // An empty styles folder of the user's counts as none.
    env->setLanguageCode(QStringLiteral("fr"));
    env->setUserStylesFolder(root.filePath(QStringLiteral("empty")));
    QCOMPARE(QDir(Orvan::SettingsUI::stylesFolder(false)), QDir(root.filePath(QStringLiteral("documents"))));
    QCOMPARE(Orvan::SettingsUI::stylesFolder(true), Orvan::OrvanUtil::OrvanInstallationInfo::stylesFolder());

    // A language code that is no plain code never names a folder.
    QVERIFY(root.mkpath(QStringLiteral("documents/x")));
    // Joined to the user's styles folder, this code would lead to documents/x, which was created
    // just before. The folder exists, so only a check of the code itself can keep it from being
    // chosen.
    env->setLanguageCode(QStringLiteral("../documents/x"));
    QCOMPARE(QDir(Orvan::SettingsUI::stylesFolder(false)), QDir(root.filePath(QStringLiteral("documents"))));
}

void tst_StyleFiles::exportCommandRetitlesTheDocument()
{
    SettingsWindowFixture fixture;
    Orvan::DocWindowMan::DocWindow *window = fixture.openActiveWindow();
    // The window's document is handed out as a more general type; the cast gives null if it is not
    // a DocumentObj, which the next line catches.
    auto *document = qobject_cast<Orvan::Document::DocumentObj *>(window->doc());
    QVERIFY(document);
    SettingsWindowFixture::settingsOf(window)->widgets()->exportSettingsAction->trigger();
    QPointer<ExportSettingsDialog> dialog = window->findChild<ExportSettingsDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // The export steps are written out here instead of using the helper, because the title has to
    // be changed between opening the dialog and saving.
    dialog->titleEdit()->setText(QStringLiteral("Retitled"));

    const QString path = QDir(fixture.path()).filePath(QStringLiteral("document.style"));
    {
        FolderAnswerer answerer(path);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    }
    QTRY_VERIFY(!dialog);
    // The new title must reach both places: the document's own settings, which the dialog was
    // opened on, and the written file.
    QCOMPARE(document->documentSettings()->title(), QStringLiteral("Retitled"));
    QVERIFY(fileBytes(path).contains("Retitled"));
}

void tst_StyleFiles::settingsDialogHearsTheImport()
{
    SettingsWindowFixture fixture;
    QWidget host;
    host.show();
    auto source = freeRecord(QStringLiteral("from a file"));
    const QString path = exportedFile(fixture, &host, source.get(), "dialog.style", DocumentSettings::All);

    Orvan::DocWindowMan::DocWindow *window = fixture.openActiveWindow();
    // Page -1 asks for none in particular; the import button belongs to the dialog, not to a page.
    Orvan::SettingsUI::SettingsDialog *settings = SettingsWindowFixture::launch(window, -1, false);
    QVERIFY(settings);
    // Found by its text, with the mnemonic sign included, because it has no standard button value
    // to look it up by.
    QPushButton *importButton = nullptr;
    for (QPushButton *button : settings->findChildren<QPushButton *>())
        importButton = button->text() == QStringLiteral("&Import Settings") ? button : importButton;
    QVERIFY(importButton);
    {
        FolderAnswerer answerer(path);
        QTest::mouseClick(importButton, Qt::LeftButton);
    }
    // Here the settings dialog itself is the host, so the import dialog is one of its children.
    QPointer<ImportSettingsDialog> dialog = settings->findChild<ImportSettingsDialog *>();
    QVERIFY(dialog);
    // The import goes into a record owned by the settings dialog, not straight into the
    // document's. It is found before the click, as it should be gone afterwards.
    QPointer<QObject> record = settings->findChild<DocumentSettings *>();
    QVERIFY(record);
    QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    // The dialog's temporary record goes once the import is done.
    QTRY_VERIFY(!dialog);
    // Checked without a wait: by the time the import dialog is deleted, the record must be too.
    QVERIFY(!record);
    settings->reject();
}

// The save dialog opens where style files go, with the title typed in the export dialog as
// the file's name.
void tst_StyleFiles::saveDialogProposesTheStylesTitle()
{
    SettingsWindowFixture fixture;
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setUseDefaultUserFolders(false);
    // Neither the styles folder nor the documents folder exists yet.
    env->setUserStylesFolder(QDir(fixture.path()).filePath(QStringLiteral("no styles")));
    env->setUserDocumentsFolder(QDir(fixture.path()).filePath(QStringLiteral("Documents")));
    Orvan::DocWindowMan::DocWindow *window = fixture.openActiveWindow();
    SettingsWindowFixture::settingsOf(window)->widgets()->exportSettingsAction->trigger();
    QPointer<ExportSettingsDialog> dialog = window->findChild<ExportSettingsDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    dialog->titleEdit()->selectAll();
    // Typed over the selected text instead of set from code, since QLineEdit reports edits by the
    // user with a signal that setText does not send.
    QTest::keyClicks(dialog->titleEdit(), QStringLiteral("Garden Style"));

    QString typed;
    QString folder;
    // Registered before the click, because it acts on the file dialog that the click opens. It
    // fills both strings by reference and then rejects the dialog, so no file is written.
    TestSupport::onNextModal<QFileDialog>([&](QFileDialog *browser) {
        folder = browser->directory().absolutePath();
        // This is the object name of the name field inside Qt's own file dialog; a native dialog
        // of the platform would not have such a child.
        if (auto *name = browser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            typed = name->text();
        browser->reject();
    });
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The strings may be filled after the click has returned, so the test waits for the name
    // before it compares anything.
    QTRY_VERIFY(!typed.isEmpty());
    QCOMPARE(typed, QStringLiteral("Garden Style.style"));
    // Neither of the folders set above exists at the start, yet the dialog must open in a folder
    // that does.
    QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    // Cancelling the file dialog may leave the export dialog open, so it is closed here if it is
    // still there.
    if (dialog)
        dialog->close();
}

TW_TEST_MAIN(tst_StyleFiles)

#include "tst_stylefiles.moc"
