// The "Spellchecker" options page over the program's options: the dictionaries found by their
// info files, the subject dictionaries, and the personal word list with its file.
#include "framework/app/AppEnv.h"
#include "framework/options/SpellSettingsContainer.h"
#include "language/spelling/options/SpellDictionaryInfo.h"
#include "language/spelling/options/SpellOptionsDialog.h"
#include "tests/support/ChildRows.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WriteFaults.h"
#include "widgets/controls/CheckListModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Orvan::OrvanBase::AppEnv;
using Orvan::SpellOptionsUI::SpellDictionaryInfo;
using Orvan::SpellOptionsUI::SpellOptionsDialog;
using Orvan::SpellOptionsUI::SpellSettingsContainer;

namespace {

// Creates the missing parent folders first, because a test's temporary folder starts out empty and
// paths such as Dictionaries/a_dict/info.xml lie two levels down. Existing content is truncated. A
// QVERIFY that fails in here marks the test as failed but returns only from this helper, so the
// calling test still runs on. The file closes when the function ends, so the bytes are on disk
// before the caller opens a page.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty bytes also proves that the file exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds an info file with a single dictionary element. The two texts go in without XML escaping,
// so they must not contain quotes, ampersands or angle brackets.
QByteArray info(const char *longTitle, const char *comment)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionaries><dictionary longtitle=\"") + longTitle
           + "\" comment=\"" + comment + "\"/></dictionaries>\n";
}

} // namespace

class tst_SpellOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsDictionaryInfo_data();
    void readsDictionaryInfo();
    void sharedTitlesKeepTheirFolders();
    void noDictionaryStoresEmptyOption();
    void subjectDictionariesTicked();
    void wholeWordListAndShownFile();
    void foreignFileReplacedOnlyWhenConfirmed();
    void faultKeepsTheOldWordList_data();
    void faultKeepsTheOldWordList();
    void changedListSavedOnApply();
    void editedThroughTheWindow();

private:
    // The program's one AppEnv, seen through the interface that the page takes. A page and a test
    // therefore work on the same options, and a value set before a page is built is the one that
    // page starts from.
    SpellSettingsContainer *settings() const { return AppEnv::instance(); }
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SpellOptions::init()
{
    // The sandbox is made before the services and, in cleanup, outlives them, so that settings
    // touched while the services start or stop stay inside it.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_dir = std::make_unique<QTemporaryDir>();
    AppEnv *env = AppEnv::instance();
    // With the default folders switched off, the three paths below lead into the temporary folder,
    // and a page sees just what the test wrote. None of the three exists yet: each test creates
    // the ones it needs, and noDictionaryStoresEmptyOption relies on their absence.
    env->setUseDefaultProgramFolders(false);
    env->setDictionariesFolder(m_dir->filePath(QStringLiteral("Dictionaries")));
    env->setSubjectDictionariesFolder(m_dir->filePath(QStringLiteral("Subjects")));
    env->setPersonalDictionaryFileName(m_dir->filePath(QStringLiteral("A.txt")));
}

// The explicit resets matter. Without them the next init() would build its new sandbox while the
// old one was still alive, because an assignment to a unique_ptr destroys the old object last. The
// folder goes after the services, whose options hold paths into it.
void tst_SpellOptions::cleanup()
{
    m_services.reset();
    m_sandbox.reset();
    m_dir.reset();
}

void tst_SpellOptions::readsDictionaryInfo_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("longtitle");
    QTest::addColumn<QString>("comment");
    QTest::newRow("one") << info("English (United States)", "Debian") << "English (United States)" << "Debian";
    // Elements are read at any depth and in document order, each replacing just the attributes it
    // carries. The first gives "First" and "kept"; the nested one has a title but no comment, so
    // the result is "Second" with "kept".
    QTest::newRow("second overrides what it sets")
        << QByteArray("<d><dictionary longtitle=\"First\" comment=\"kept\"/><x><dictionary longtitle=\"Second\"/></x></d>")
        << "Second" << "kept";
    // Broken XML leaves both texts empty instead of failing.
    QTest::newRow("not xml") << QByteArray("<dictionary longtitle=") << "" << "";
    // Attribute names are matched by case, so LongTitle does not count as longtitle.
    QTest::newRow("other names ignored") << QByteArray("<dictionary LongTitle=\"No\"/>") << "" << "";
}

void tst_SpellOptions::readsDictionaryInfo()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, longtitle);
    QFETCH(QString, comment);
    const QString path = m_dir->filePath(QStringLiteral("info.xml"));
    writeFile(path, xml);
    const SpellDictionaryInfo read = SpellDictionaryInfo::read(path);
    QCOMPARE(read.longtitle, longtitle);
    QCOMPARE(read.comment, comment);
    // A file that does not exist reads like one without a title, so a caller needs no existence
    // check first.
    QVERIFY(SpellDictionaryInfo::read(m_dir->filePath(QStringLiteral("none.xml"))).longtitle.isEmpty());
}

// Two folders carry the title "English", so the title alone cannot tell which dictionary was
// chosen; the folder name has to travel with the row.
void tst_SpellOptions::sharedTitlesKeepTheirFolders()
{
    writeFile(m_dir->filePath(QStringLiteral("Dictionaries/a_dict/info.xml")), info("English", "first"));
    writeFile(m_dir->filePath(QStringLiteral("Dictionaries/b_dict/info.xml")), info("English", "second"));
    // A folder without an info file gets no row, hence two rows for three folders below.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Dictionaries/no_info"))));
    // Set before the page is built, as the constructor turns the stored folder name into the
    // ticked row. b_dict is the second row, so row 1 starts ticked and row 0 does not.
    settings()->setDictionary(QStringLiteral("b_dict"));
    SpellOptionsDialog page(settings(), nullptr);
    QStandardItemModel *model = page.dictionariesModel();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(0, 2)->text(), QStringLiteral("first"));
    QVERIFY(!model->item(0, 0)->data(Qt::EditRole).toBool());
    QVERIFY(model->item(1, 0)->data(Qt::EditRole).toBool());
    // Ticking the first clears the second; the ticked row's own folder is applied.
    model->setData(model->index(0, 0), true, Qt::EditRole);
    QVERIFY(!model->item(1, 0)->data(Qt::EditRole).toBool());
    // The model alone changes nothing in the options; apply() carries the ticked row's folder over
    // to them.
    page.apply();
    QCOMPARE(settings()->dictionary(), QStringLiteral("a_dict"));
}

// The stored en_US has no row to match, since no dictionary folder exists. Applying then stores an
// empty name and does not keep the old one, while restoreDefaults() writes en_US straight to the
// options with no further apply().
void tst_SpellOptions::noDictionaryStoresEmptyOption()
{
    settings()->setDictionary(QStringLiteral("en_US"));
    SpellOptionsDialog page(settings(), nullptr);
    QCOMPARE(page.dictionariesModel()->rowCount(), 0);
    page.apply();
    QCOMPARE(settings()->dictionary(), QString());
    page.restoreDefaults();
    QCOMPARE(settings()->dictionary(), QStringLiteral("en_US"));
}

void tst_SpellOptions::subjectDictionariesTicked()
{
    // Of the four files, notes.md must not be offered, because its ending is not one of those
    // listed. The name "a, b.dic" holds a comma and a blank, so it would fall apart if the option
    // were ever joined and split at commas.
    for (const char *name : {"Subjects/medicine.csv", "Subjects/law.txt", "Subjects/notes.md", "Subjects/a, b.dic"})
        writeFile(m_dir->filePath(QLatin1String(name)), "word\n");
    settings()->setSubjectDictionaries({QStringLiteral("a, b.dic")});
    SpellOptionsDialog page(settings(), nullptr);
    Orvan::UIUtil::CheckListModel *model = page.subjectModel();
    // The names come sorted, not in the order in which the files were written.
    QCOMPARE(model->items(), (QStringList{"a, b.dic", "law.txt", "medicine.csv"}));
    QCOMPARE(model->checkedItems(), QStringList{QStringLiteral("a, b.dic")});
    model->setChecked(QStringLiteral("medicine.csv"), true);
    page.apply();
    // The newly ticked name joins the one already stored, in the order of the list.
    QCOMPARE(settings()->subjectDictionaries(), (QStringList{"a, b.dic", "medicine.csv"}));
}

void tst_SpellOptions::wholeWordListAndShownFile()
{
    QByteArray many;
    // The six-digit numbers 100000 to 111999 keep the words distinct and equally long, at 11 bytes
    // a line or 132000 bytes in all. A list cut short at some buffer or row limit would show in
    // the row count.
    for (int i = 0; i < 12000; ++i)
        many += "word" + QByteArray::number(100000 + i) + '\n';
    writeFile(m_dir->filePath(QStringLiteral("A.txt")), many);
    writeFile(m_dir->filePath(QStringLiteral("B.txt")), "beta\nalpha\n");
    SpellOptionsDialog page(settings(), nullptr);
    QCOMPARE(page.wordsModel()->rowCount(), 12000);
    QVERIFY(!page.isWordsModified());

    // Another file chosen: its words show, and Save writes them to it, not to the applied one.
    auto *field = page.findChild<QLineEdit *>(QStringLiteral("personalDictionaryFileNameLE"));
    QVERIFY(field);
    // Setting the field's text is enough to load the other file; the option itself still names
    // A.txt, as nothing was applied. The words appear sorted although B.txt has beta first.
    field->setText(m_dir->filePath(QStringLiteral("B.txt")));
    QCOMPARE(page.wordsModel()->stringList(), (QStringList{"alpha", "beta"}));
    // The new entry counts as a change at once, even though no word is typed into it.
    page.addWord();
    QVERIFY(page.isWordsModified());
    page.savePersonalDictionaryFile();
    // The unfilled entry is dropped on saving: the file gets just the two real words, sorted, and
    // the model is back to two rows afterwards.
    QCOMPARE(fileBytes(m_dir->filePath(QStringLiteral("B.txt"))), QByteArray("alpha\nbeta\n"));
    QCOMPARE(fileBytes(m_dir->filePath(QStringLiteral("A.txt"))), many);
    QCOMPARE(page.wordsModel()->rowCount(), 2);
}

void tst_SpellOptions::foreignFileReplacedOnlyWhenConfirmed()
{
    const QString path = m_dir->filePath(QStringLiteral("A.txt"));
    writeFile(path, "[Settings]\nkey=value\n");
    SpellOptionsDialog page(settings(), nullptr);
    // Replaces whatever the page took from the settings-like file, so the word to be saved is
    // known.
    page.wordsModel()->setStringList({QStringLiteral("apple")});
    {
        // The block ends this answerer before the next one is made, so that a single one is active
        // at a time and each count covers one save.
        TestSupport::DialogAnswerer no(QDialogButtonBox::No);
        page.savePersonalDictionaryFile();
        QCOMPARE(no.answered(), 1);
    }
    QCOMPARE(fileBytes(path), QByteArray("[Settings]\nkey=value\n"));
    TestSupport::DialogAnswerer yes(QDialogButtonBox::Yes);
    page.savePersonalDictionaryFile();
    QCOMPARE(yes.answered(), 1);
    QCOMPARE(fileBytes(path), QByteArray("apple\n"));
}

void tst_SpellOptions::faultKeepsTheOldWordList_data()
{
    // The word list's folder is made when it is missing.
    TestSupport::addWriteFaultRows(false);
}

// Saving the word list to a full disk or a read-only file keeps the old list, says which
// file and why, and keeps the words shown as not saved. Run as an ordinary user.
void tst_SpellOptions::faultKeepsTheOldWordList()
{
    // Outside a child process the row is handed to ChildRows and the function returns, so the
    // faults below are set up only in a child.
    if (!TestSupport::ChildRows::inChild())
        return TestSupport::ChildRows::verifyCurrentRow();
    QFETCH(TestSupport::WriteFault, fault);
    const QString path = m_dir->filePath(QStringLiteral("A.txt"));
    QByteArray old;
    // Four-digit numbers keep the lines in sorted order, and "zebra" sorts behind every "word...",
    // so a successful save must give exactly the old bytes plus one line.
    for (int i = 0; i < 300; ++i)
        old += "word" + QByteArray::number(1000 + i) + '\n';
    writeFile(path, old);
    SpellOptionsDialog page(settings(), nullptr);
    page.addWord();
    // addWord() appends its entry as the last row. It is filled in through the model here, since
    // no window is shown to type into.
    const QModelIndex added = page.wordsModel()->index(page.wordsModel()->rowCount() - 1);
    QVERIFY(page.wordsModel()->setData(added, QStringLiteral("zebra")));
    QVERIFY(page.isWordsModified());
    QString said;
    {
        // The list gains "zebra\n".
        TestSupport::WriteFaultScope scope(fault, path, old.size() + 6);
        // If the fault did not take hold, the save would succeed and the checks below would prove
        // nothing.
        QVERIFY(scope.isReal());
        TestSupport::DialogAnswerer ok(QDialogButtonBox::Ok);
        page.savePersonalDictionaryFile();
        QCOMPARE(ok.answered(), 1);
        // Copied out of the block because the answerer ends with it.
        said = ok.lastText();
    }
    QCOMPARE(fileBytes(path), old);
    QVERIFY2(said.contains(path) && said.contains(TestSupport::writeFaultReason(fault), Qt::CaseInsensitive),
             qPrintable(said));
    QVERIFY(page.isWordsModified());
    // The pattern also matches hidden files and longer names, so a temporary file left beside the
    // list by the failed save would be found.
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("A.txt*")}, QDir::Files | QDir::Hidden),
             QStringList(QStringLiteral("A.txt")));

    // The fault ended with its scope. The same unsaved words are now written without any dialog to
    // answer.
    page.savePersonalDictionaryFile();
    QVERIFY(!page.isWordsModified());
    QCOMPARE(fileBytes(path), old + "zebra\n");
}

void tst_SpellOptions::changedListSavedOnApply()
{
    const QString path = m_dir->filePath(QStringLiteral("A.txt"));
    writeFile(path, "zebra\n");
    SpellOptionsDialog page(settings(), nullptr);
    page.wordsModel()->setStringList({QStringLiteral("zebra"), QStringLiteral("apple")});
    // setStringList() resets the model and sends no dataChanged, so the page is told of the change
    // by a direct call.
    page.personalWordListChanged(QModelIndex(), QModelIndex());
    // Made after the setup, so it counts only what apply() announces.
    QSignalSpy changed(AppEnv::instance(), qOverload<int>(&AppEnv::variableChanged));
    // An answerer must exist before apply(), which stops at the question until somebody answers.
    TestSupport::DialogAnswerer save(QDialogButtonBox::Save);
    page.apply();
    QCOMPARE(save.answered(), 1);
    QCOMPARE(save.lastTitle(), QStringLiteral("Save Personal Word List?"));
    QCOMPARE(fileBytes(path), QByteArray("apple\nzebra\n"));
    // The same file name announced again, so that the spelling reads the saved list.
    QVERIFY(changed.count() >= 2);
    QCOMPARE(settings()->personalDictionaryFileName(), path);
}

void tst_SpellOptions::editedThroughTheWindow()
{
    writeFile(m_dir->filePath(QStringLiteral("Dictionaries/a_dict/info.xml")), info("English", "first"));
    writeFile(m_dir->filePath(QStringLiteral("Dictionaries/b_dict/info.xml")), info("German", "second"));
    const QString path = m_dir->filePath(QStringLiteral("A.txt"));
    writeFile(path, "zebra\n");
    settings()->setDictionary(QStringLiteral("b_dict"));
    SpellOptionsDialog page(settings(), nullptr);
    page.resize(520, 380);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // A click on the first row's radio button moves the choice there.
    auto *dictionaries = page.findChild<QTableView *>(QStringLiteral("dictionariesTV"));
    QVERIFY(dictionaries);
    QStandardItemModel *model = page.dictionariesModel();
    QTest::mouseClick(dictionaries->viewport(), Qt::LeftButton, {},
                      dictionaries->visualRect(model->index(0, 0)).center());
    QVERIFY(model->item(0, 0)->data(Qt::EditRole).toBool());
    QVERIFY(!model->item(1, 0)->data(Qt::EditRole).toBool());

    // Add Word opens an editor on a new entry; Delete Word removes the current one.
    page.setCurrentTab(2);
    auto *words = page.findChild<QListView *>(QStringLiteral("personalDictionaryLV"));
    QVERIFY(words);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("addWordPB")), Qt::LeftButton);
    QLineEdit *editor = nullptr;
    // The editor is looked up again on each retry, because the view may open it only after some
    // events have been processed.
    QTRY_VERIFY((editor = words->viewport()->findChild<QLineEdit *>()));
    // Typing then replaces whatever text the new entry began with.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("apple"));
    QTest::keyClick(editor, Qt::Key_Return);
    // During editing the new word stays at the end; sorting comes with saving.
    QTRY_COMPARE(page.wordsModel()->stringList(), (QStringList{"zebra", "apple"}));
    QVERIFY(page.isWordsModified());
    // Delete Word works on the current row, so the click on "zebra" has to make row 0 current
    // first.
    const QRect zebra = words->visualRect(page.wordsModel()->index(0));
    QTest::mouseClick(words->viewport(), Qt::LeftButton, {}, zebra.center());
    QCOMPARE(words->currentIndex().row(), 0);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("deleteWordPB")), Qt::LeftButton);
    QCOMPARE(page.wordsModel()->stringList(), QStringList{QStringLiteral("apple")});

    TestSupport::DialogAnswerer save(QDialogButtonBox::Save);
    page.apply();
    QCOMPARE(save.answered(), 1);
    // One apply() stores both the dictionary clicked on the first tab and the edited word list.
    QCOMPARE(settings()->dictionary(), QStringLiteral("a_dict"));
    QCOMPARE(fileBytes(path), QByteArray("apple\n"));
}

TW_TEST_MAIN(tst_SpellOptions)
#include "tst_spelloptions.moc"
