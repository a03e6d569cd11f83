// The phrase-bank options: the stored list of enabled phrase banks with their macro marks, the
// change signals, and the "Phrase Bank" page edited through its widgets.
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/options/PhraseBankOptionsContainer.h"
#include "framework/options/PhraseBankOptionsSignaller.h"
#include "language/phrasebank/PhraseBankTreeItem.h"
#include "language/phrasebank/PhraseBankTreeModel.h"
#include "language/phrasebank/options/PhraseBankOptionsDialog.h"
#include "language/phrasebank/options/PhraseBankOptionsSubDialogFactory.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/CheckListModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Orvan::OrvanBase::AppEnv;
using Orvan::PhraseBankOptionsUI::PhraseBankFileEntries;
using Orvan::PhraseBankOptionsUI::PhraseBankFileEntry;
using Orvan::PhraseBankOptionsUI::PhraseBankOptionsContainer;
using Orvan::PhraseBankOptionsUI::PhraseBankOptionsDialog;
namespace P = Orvan::Util::VariableDefs::PhraseBankOptions;

// Lets the list travel in a QVariant, which addColumn() and QFETCH need in the storedForms test.
// It has to stand at global scope and before the first such use.
Q_DECLARE_METATYPE(PhraseBankFileEntries)

namespace {

// Creates an empty file together with any folders missing above it. Empty is enough for the
// options page tests, because banks are listed by their place and file name and not by their
// content.
void touchBank(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A widget of the page's form by its object name.
template<class T>
T *optionsPart(QWidget *page, const char *name)
{
    // Searches all levels below the page and gives null if no child has both this name and the
    // type T.
    return page->findChild<T *>(QLatin1String(name));
}

} // namespace

class tst_PhraseBankOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshStore();
    void storedForms_data();
    void storedForms();
    void readsOlderPathList();
    void unchangedListWritesNothing();
    void signalsFollowStoredKeys();
    void listsDocumentsOfDirectSubfolders();
    void editedThroughTheWindow();
    void offersEachBankOnceByItsName();
    void defaultUserFoldersLockTheField();
    void factoryMakesThePage();
    void shippedBanksOfferPhrases();

private:
    // The application environment is itself the options container, so a list set through
    // settings() can be checked key by key with AppEnv::value().
    PhraseBankOptionsContainer *settings() const { return AppEnv::instance(); }
    // Only forms a path inside the temporary folder; nothing is created until touchBank() is
    // called for it.
    QString file(const QString &relative) const { return m_dir->filePath(relative); }
    // Rebuilt by init() for each test function and data row, and released by cleanup().
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_PhraseBankOptions::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_dir = std::make_unique<QTemporaryDir>();
    AppEnv *env = AppEnv::instance();
    // With both default switches off, the two folders set below are the ones in force;
    // defaultUserFoldersLockTheField() turns one switch back on.
    env->setUseDefaultProgramFolders(false);
    env->setUseDefaultUserFolders(false);
    // Neither folder exists yet. A test that wants banks in them creates the files itself.
    env->setPhraseBankFolder(file(QStringLiteral("Program")));
    env->setUserPhraseBankFolder(file(QStringLiteral("User")));
}

void tst_PhraseBankOptions::cleanup()
{
    // The services go before the sandbox they were made in, and the temporary folder goes last.
    m_services.reset();
    m_sandbox.reset();
    m_dir.reset();
}

// With nothing stored, phrase banks are switched on but none is chosen. Later tests lean on both
// defaults.
void tst_PhraseBankOptions::freshStore()
{
    QVERIFY(settings()->phraseBankEnabled());
    QVERIFY(settings()->phraseBankFiles().isEmpty());
}

// One list of entries is stored under two keys: a macro list with one "path,flag" line per bank,
// and a path list joined by commas without flags. Each row gives the entries and the exact text
// expected under both keys.
void tst_PhraseBankOptions::storedForms_data()
{
    QTest::addColumn<PhraseBankFileEntries>("entries");
    QTest::addColumn<QString>("macroList");
    QTest::addColumn<QString>("pathList");
    QTest::newRow("A with macros, then B")
        << PhraseBankFileEntries{{"/banks/A.twvd", true}, {"/banks/B.twvd", false}}
        << "/banks/A.twvd,true\n/banks/B.twvd,false" << "/banks/A.twvd,/banks/B.twvd";
    // A path that contains a comma is quoted in both forms, or it would be read back as two.
    QTest::newRow("comma in a path")
        << PhraseBankFileEntries{{"/banks/Letters, formal.twvd", false}}
        << "\"/banks/Letters, formal.twvd\",false" << "\"/banks/Letters, formal.twvd\"";
    // The empty expected texts mean that only the round trip is checked: a quote, a leading minus
    // and backslashes must come back unchanged.
    QTest::newRow("quote and leading minus")
        << PhraseBankFileEntries{{"-x/say \"hi\".twvd", true}, {"C:\\banks\\C.twvd", false}}
        << QString() << QString();
    // The flag is the macro mark, not whether the bank is chosen: a bank with the flag off still
    // stands in both lists.
    QTest::newRow("nothing enabled") << PhraseBankFileEntries{{"/banks/A.twvd", false}} << "/banks/A.twvd,false"
                                     << "/banks/A.twvd";
}

void tst_PhraseBankOptions::storedForms()
{
    QFETCH(PhraseBankFileEntries, entries);
    QFETCH(QString, macroList);
    QFETCH(QString, pathList);
    settings()->setPhraseBankFiles(entries);
    if (!macroList.isEmpty()) {
        QCOMPARE(AppEnv::instance()->value(P::phrasebankmacrofileslist).toString(), macroList);
        QCOMPARE(AppEnv::instance()->value(P::phrasebankfileslist).toString(), pathList);
    }
    // Reading back must give the same entries in the same order, marks included.
    QCOMPARE(settings()->phraseBankFiles(), entries);
    // Emptied again, both keys are empty and nothing is enabled.
    settings()->setPhraseBankFiles({});
    QVERIFY(settings()->phraseBankFiles().isEmpty());
    QCOMPARE(AppEnv::instance()->value(P::phrasebankfileslist).toString(), QString());
}

void tst_PhraseBankOptions::readsOlderPathList()
{
    // Only the path list is set here. Without a macro list the entries are taken from it, with
    // every macro mark off.
    AppEnv::instance()->setVariable(P::phrasebankfileslist, QStringLiteral("/a/One.twvd,\"/b/Two, too.twvd\""));
    const PhraseBankFileEntries read = settings()->phraseBankFiles();
    QCOMPARE(read, (PhraseBankFileEntries{{"/a/One.twvd", false}, {"/b/Two, too.twvd", false}}));
    // A hand-edited macro list wins; blank lines and a line without the flag still read.
    AppEnv::instance()->setVariable(P::phrasebankmacrofileslist, QStringLiteral("/c/Three.twvd,TRUE\n\n/d/Four.twvd\n/e/Five.twvd,1"));
    // The path list from above is still stored, yet none of its banks appear. "TRUE" and "1" both
    // set the mark, and a missing flag leaves it off.
    QCOMPARE(settings()->phraseBankFiles(),
             (PhraseBankFileEntries{{"/c/Three.twvd", true}, {"/d/Four.twvd", false}, {"/e/Five.twvd", true}}));
}

void tst_PhraseBankOptions::unchangedListWritesNothing()
{
    const PhraseBankFileEntries entries{{"/banks/A.twvd", true}};
    settings()->setPhraseBankFiles(entries);
    // The spies start after the first store, so they count only what the repeated calls cause.
    QSignalSpy changes(AppEnv::instance(), SIGNAL(variableChanged(int,QString)));
    QSignalSpy files(settings()->signaller(), &Orvan::PhraseBankOptionsUI::PhraseBankOptionsSignaller::phraseBankFilesChanged);
    settings()->setPhraseBankFiles(entries);
    // On is already the value of a fresh store, so this must not write or signal either.
    settings()->setPhraseBankEnabled(true);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(files.count(), 0);
}

void tst_PhraseBankOptions::signalsFollowStoredKeys()
{
    Orvan::PhraseBankOptionsUI::PhraseBankOptionsSignaller *signaller = settings()->signaller();
    QVERIFY(signaller);
    QCOMPARE(signaller->objectName(), QStringLiteral("phrasebankoptionssignaller"));
    QSignalSpy files(signaller, &Orvan::PhraseBankOptionsUI::PhraseBankOptionsSignaller::phraseBankFilesChanged);
    QSignalSpy enabled(signaller, &Orvan::PhraseBankOptionsUI::PhraseBankOptionsSignaller::phraseBankEnabledChanged);
    // Listeners find both keys written when the paths are announced.
    PhraseBankFileEntries seen;
    // The lambda reads the settings from inside the signal and, in the same thread, has run by the
    // time setPhraseBankFiles() returns. Were the macro list written only after the signal, the
    // list would be read from the paths alone and the first bank would lose its mark.
    connect(signaller, &Orvan::PhraseBankOptionsUI::PhraseBankOptionsSignaller::phraseBankFilesChanged, this,
            [&seen, this]() { seen = settings()->phraseBankFiles(); });
    settings()->setPhraseBankFiles({{"/banks/A, B.twvd", true}, {"/banks/C.twvd", false}});
    QCOMPARE(files.count(), 1);
    // The signal carries a list of paths without marks, so a comma inside a path needs no quoting
    // here.
    QCOMPARE(files.at(0).at(0).toStringList(), (QStringList{"/banks/A, B.twvd", "/banks/C.twvd"}));
    QCOMPARE(seen, (PhraseBankFileEntries{{"/banks/A, B.twvd", true}, {"/banks/C.twvd", false}}));
    settings()->setPhraseBankFiles({});
    QCOMPARE(files.count(), 2);
    // Emptying the list is announced too, with an empty argument, so that listeners can drop their
    // banks.
    QCOMPARE(files.at(1).at(0).toStringList(), QStringList());
    settings()->setPhraseBankEnabled(false);
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.at(0).at(0).toBool(), false);
    QVERIFY(!settings()->phraseBankEnabled());
}

void tst_PhraseBankOptions::listsDocumentsOfDirectSubfolders()
{
    // Of the six files only three qualify. "Loose" lies directly in the folder, "Hidden" one level
    // too deep, and "Notes.txt" has the wrong ending.
    touchBank(file(QStringLiteral("User/Loose.twvd")));
    touchBank(file(QStringLiteral("User/letters/Formal.twvd")));
    touchBank(file(QStringLiteral("User/letters/Notes.txt")));
    touchBank(file(QStringLiteral("User/letters/deeper/Hidden.twvd")));
    touchBank(file(QStringLiteral("User/Essays/b.twvd")));
    touchBank(file(QStringLiteral("User/Essays/A.twvd")));
    const QStringList found = PhraseBankOptionsDialog::phraseBankDocuments(file(QStringLiteral("User")));
    // The result is ordered by subfolder and then by file name, although the files were created in
    // another order.
    QCOMPARE(found, (QStringList{file(QStringLiteral("User/Essays/A.twvd")), file(QStringLiteral("User/Essays/b.twvd")),
                                 file(QStringLiteral("User/letters/Formal.twvd"))}));
    // A folder that does not exist gives an empty list and no failure.
    QVERIFY(PhraseBankOptionsDialog::phraseBankDocuments(file(QStringLiteral("Missing"))).isEmpty());
}

// Follows one page through its whole use: shown values, clicks, apply, a changed folder and a
// return to the defaults. The steps build on each other, so their order matters.
void tst_PhraseBankOptions::editedThroughTheWindow()
{
    const QString shipped = file(QStringLiteral("Program/Academic/Academic Writing.twvd"));
    const QString own = file(QStringLiteral("User/Mine/Letters, formal.twvd"));
    const QString gone = file(QStringLiteral("User/Old/Gone.twvd"));
    touchBank(shipped);
    touchBank(own);
    // The entry for "Gone" is stored without creating its file, to see what the page does with a
    // bank that is no longer there.
    settings()->setPhraseBankFiles({{own, true}, {gone, false}});

    PhraseBankOptionsDialog page(settings(), nullptr);
    page.resize(520, 380);
    page.show();
    // The clicks below need a window that is laid out, since their positions come from the table's
    // cell rectangles.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *programFolder = optionsPart<QLineEdit>(&page, "programPhraseBankFolderLE");
    auto *userFolder = optionsPart<QLineEdit>(&page, "phraseBankFolderLE");
    auto *browse = optionsPart<QPushButton>(&page, "browsePhraseBankFolderPB");
    auto *enabledBox = optionsPart<QCheckBox>(&page, "phraseBankEnabledCB");
    QTableView *table = optionsPart<QTableView>(&page, "phraseBankFilesTV");
    // Stops here if a widget is missing, before any of the pointers is used.
    QVERIFY(programFolder && userFolder && browse && enabledBox && table);
    QCOMPARE(programFolder->text(), file(QStringLiteral("Program")));
    QVERIFY(programFolder->isReadOnly());
    QCOMPARE(userFolder->text(), file(QStringLiteral("User")));
    QVERIFY(!userFolder->isReadOnly());
    QVERIFY(browse->isVisibleTo(&page));
    QVERIFY(enabledBox->isChecked());
    QCOMPARE(page.helpPage(), QStringLiteral("phrasebank_options.html"));

    // The program's banks first, then the user's; the stored entry no longer found is not shown.
    Orvan::UIUtil::CheckListModel *model = page.filesModel();
    QCOMPARE(model->items(), (QStringList{shipped, own}));
    // Column 0 tells whether the bank is chosen, column 1 whether it has the macro mark. The
    // shipped bank is not in the stored list, so it starts unticked.
    QVERIFY(!model->isChecked(shipped, 0));
    QVERIFY(model->isChecked(own, 0));
    QVERIFY(model->isChecked(own, 1));

    // Ticking the shipped bank and clearing the macro mark of the own one, with clicks.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(0, 0)).center());
    // Cell rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(1, 1)).center());
    QVERIFY(model->isChecked(shipped, 0));
    QVERIFY(!model->isChecked(own, 1));
    // Aims at the box near the left edge. The middle of a wide check box can lie beyond its label,
    // where a click does nothing.
    QTest::mouseClick(enabledBox, Qt::LeftButton, {}, QPoint(4, enabledBox->height() / 2));
    QVERIFY(!enabledBox->isChecked());
    // Nothing is stored before the page is applied.
    QCOMPARE(settings()->phraseBankFiles(), (PhraseBankFileEntries{{own, true}, {gone, false}}));

    QSignalSpy files(settings()->signaller(), &Orvan::PhraseBankOptionsUI::PhraseBankOptionsSignaller::phraseBankFilesChanged);
    // Leaves a picture of the page beside the test program; the test fails if it cannot be saved.
    QVERIFY(page.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/phrasebank-options.png")));
    page.apply();
    // Applying stores just the ticked rows that the page shows, so the vanished bank is dropped.
    // Both banks are stored without a macro mark, and the change is announced once.
    QCOMPARE(settings()->phraseBankFiles(), (PhraseBankFileEntries{{shipped, false}, {own, false}}));
    QVERIFY(!settings()->phraseBankEnabled());
    QCOMPARE(files.count(), 1);

    // Unticking everything and applying announces an empty list.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(0, 0)).center());
    // With column 0 cleared in both rows nothing is chosen any more.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(1, 0)).center());
    page.apply();
    QCOMPARE(files.count(), 2);
    QVERIFY(files.at(1).at(0).toStringList().isEmpty());

    // A new user folder typed into the field is stored as the program option.
    userFolder->clear();
    // Typed key by key into the emptied field, as a user would do it.
    QTest::keyClicks(userFolder, file(QStringLiteral("Elsewhere")));
    page.apply();
    QCOMPARE(AppEnv::instance()->userPhraseBankFolder(), file(QStringLiteral("Elsewhere")));

    // Restoring the defaults forgets the stored choices.
    settings()->setPhraseBankFiles({{own, true}});
    // Works on the store at once, without apply(). The first apply() had switched phrase banks
    // off, so finding them on again shows that this option is reset as well.
    page.restoreDefaults();
    QVERIFY(settings()->phraseBankFiles().isEmpty());
    QVERIFY(settings()->phraseBankEnabled());
}

// The user's folder holds copies of the program's banks: each bank shows once, by its name, the
// user's copy standing for the program's; a choice stored for the program's copy goes on as the
// user's.
void tst_PhraseBankOptions::offersEachBankOnceByItsName()
{
    // Three cases in five files: "Academic Writing" exists in both folders, "Planning" only in the
    // program's, and "Notes" twice in the user's own.
    const QString shippedAcademic = file(QStringLiteral("Program/Academic Writing/Academic Writing.twvd"));
    const QString shippedPlanning = file(QStringLiteral("Program/Planning/Planning.twvd"));
    const QString copiedAcademic = file(QStringLiteral("User/Academic Writing/Academic Writing.twvd"));
    const QString ownNotes = file(QStringLiteral("User/Mine/Notes.twvd"));
    const QString otherNotes = file(QStringLiteral("User/Travel/Notes.twvd"));
    for (const QString &bank : {shippedAcademic, shippedPlanning, copiedAcademic, ownNotes, otherNotes})
        touchBank(bank);
    // The stored path is that of the program's copy, although the page will show the user's.
    settings()->setPhraseBankFiles({{shippedAcademic, true}, {shippedPlanning, false}});

    PhraseBankOptionsDialog page(settings(), nullptr);
    page.resize(520, 380);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableView *table = optionsPart<QTableView>(&page, "phraseBankFilesTV");
    QVERIFY(table);
    // Read from the table's own model, so that the names are the ones on screen. They stand in
    // column 2, after the two check columns.
    QAbstractItemModel *shown = table->model();
    QStringList names;
    QStringList tips;
    for (int row = 0; row < shown->rowCount(); ++row) {
        names.append(shown->index(row, 2).data().toString());
        tips.append(shown->index(row, 2).data(Qt::ToolTipRole).toString());
        // The whole name shows in its column.
        QVERIFY2(table->fontMetrics().horizontalAdvance(names.last()) < table->columnWidth(2), qPrintable(names.last()));
    }
    // Only a program bank and its user copy are merged. Two user banks of the same name both stay
    // and are told apart by their folder in parentheses.
    QCOMPARE(names, (QStringList{QStringLiteral("Academic Writing"), QStringLiteral("Planning"),
                                 QStringLiteral("Notes (Mine)"), QStringLiteral("Notes (Travel)")}));
    // The tooltip holds the full path, which proves that the first row stands for the user's copy.
    QCOMPARE(tips, (QStringList{QDir::toNativeSeparators(copiedAcademic), QDir::toNativeSeparators(shippedPlanning),
                                QDir::toNativeSeparators(ownNotes), QDir::toNativeSeparators(otherNotes)}));

    Orvan::UIUtil::CheckListModel *model = page.filesModel();
    // The choice and the macro mark were stored for the program's copy and now show on the user's.
    QVERIFY(model->isChecked(copiedAcademic, 0));
    QVERIFY(model->isChecked(copiedAcademic, 1));
    QVERIFY(model->isChecked(shippedPlanning, 0));
    page.apply();
    // Applying writes the user's path in place of the program's. The two "Notes" banks were not
    // ticked and so are not stored.
    QCOMPARE(settings()->phraseBankFiles(), (PhraseBankFileEntries{{copiedAcademic, true}, {shippedPlanning, false}}));
}

void tst_PhraseBankOptions::defaultUserFoldersLockTheField()
{
    // Set before the page is built, so that the page starts out with the switch on.
    AppEnv::instance()->setUseDefaultUserFolders(true);
    PhraseBankOptionsDialog page(settings(), nullptr);
    QVERIFY(optionsPart<QLineEdit>(&page, "phraseBankFolderLE")->isReadOnly());
    // The program's folder is read-only in either case; only the user's field depends on the
    // switch.
    QVERIFY(optionsPart<QLineEdit>(&page, "programPhraseBankFolderLE")->isReadOnly());
    // The page is not shown here. isVisibleTo() tells whether the button would be visible if it
    // were.
    QVERIFY(!optionsPart<QPushButton>(&page, "browsePhraseBankFolderPB")->isVisibleTo(&page));
}

void tst_PhraseBankOptions::factoryMakesThePage()
{
    Orvan::PhraseBankOptionsUI::PhraseBankOptionsSubDialogFactory *factory =
        Orvan::PhraseBankOptionsUI::PhraseBankOptionsSubDialogFactory::instance();
    QCOMPARE(factory->pageNumber(), 20);
    QCOMPARE(factory->title(), QStringLiteral("Phrase Bank"));
    QVERIFY(factory->isOptionsPage());
    // Container and page come back as base-class pointers that the caller owns, hence the casts to
    // check their real types. The page is declared after the container it was made from and is
    // therefore destroyed before it.
    std::unique_ptr<Orvan::UIUtil::SettingsContainer> container(
        factory->createSettingsContainer(AppEnv::instance(), nullptr));
    QVERIFY(dynamic_cast<PhraseBankOptionsContainer *>(container.get()));
    std::unique_ptr<Orvan::OrvanUtil::SettingsSubDialog> page(factory->createPage(container.get(), nullptr, nullptr));
    QVERIFY(dynamic_cast<PhraseBankOptionsDialog *>(page.get()));
    delete factory;
}

// The two banks the program ships, made at build time into the program's resources folder, are
// offered by the page and read into categories full of phrases.
void tst_PhraseBankOptions::shippedBanksOfferPhrases()
{
    // Found relative to the folder of the test program, so the test needs the build layout with
    // the resources already made.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/Resources/Phrasebanks");
    const QStringList banks = PhraseBankOptionsDialog::phraseBankDocuments(folder);
    // Checked before at() is used, since a failed comparison leaves the function.
    QCOMPARE(banks.size(), 2);
    QVERIFY(banks.at(0).endsWith(QLatin1String("Academic Writing/Academic Writing.twvd")));
    QVERIFY(banks.at(1).endsWith(QLatin1String("Planning/Planning.twvd")));
    for (const QString &bank : banks) {
        Orvan::PhraseBankMan::PhraseBankTreeModel model(nullptr);
        model.loadFile(bank);
        // Lower bounds instead of exact numbers let the texts of the banks grow without breaking
        // the test.
        QVERIFY2(model.rowCount() >= 7, qPrintable(bank));
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex category = model.index(row, 0);
            QVERIFY2(model.rowCount(category) >= 4, qPrintable(category.data().toString()));
            // Notes stay hidden until information is asked for.
            for (int phrase = 0; phrase < model.rowCount(category); ++phrase)
                QVERIFY(!model.itemAt(model.index(phrase, 0, category))->isComment());
        }
        model.setShowInformation(true);
        // itemCount() covers the whole tree, while rowCount() above counts a single level.
        QVERIFY(model.itemCount() > 40);
    }
}

// The test class with Q_OBJECT is declared in this source file, so its moc output has to be
// included after it.
TW_TEST_MAIN(tst_PhraseBankOptions)
#include "tst_phrasebankoptions.moc"
