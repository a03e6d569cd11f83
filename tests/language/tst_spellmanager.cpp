// The window's spelling: the manager over a real document window, its options, the word list
// files, and the map's title editor checked by the Debian dictionary.
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "language/spelling/SpellAdapterMakers.h"
#include "language/spelling/SpellCheckController.h"
#include "language/spelling/SpellCheckDialog.h"
#include "language/spelling/SpellChecker.h"
#include "language/spelling/SpellManager.h"
#include "language/spelling/SpellTextEdit.h"
#include "language/spelling/options/SpellOptionsDialog.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/language/TestDictionaries.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/SpellCheckerToolButtonMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPolygon>
#include <QRect>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::AppEnv;
using Orvan::SpellCheckerLib::SpellChecker;
using Orvan::SpellMan::SpellManager;
using TestSupport::MapWindowFixture;

namespace {

// A widget of the dialog's form by its object name.
template<class T>
T *dialogPart(QWidget *dialog, const char *name)
{
    // Searches the whole widget tree and gives null when the name or the type does not match, so
    // the names used by the tests must stay equal to those in the form.
    return dialog->findChild<T *>(QLatin1String(name));
}

void writeLines(const QString &path, const QByteArray &bytes)
{
    // Opening for writing only truncates the file, so earlier content is replaced. The file is
    // closed when the helper returns, and the bytes are on disk for whoever reads next.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readAll(const QString &path)
{
    // An unreadable file and an empty one both give an empty array, so a test that must tell them
    // apart has to check for existence.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_SpellManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dictionaryPathTakesBareNames_data();
    void dictionaryPathTakesBareNames();
    void buttonFollowsDictionaryOption();
    void readsWordListFiles_data();
    void readsWordListFiles();
    void subjectAndPersonalWordsReachChecker();
    void savesAddedWords_data();
    void savesAddedWords();
    void longWordListKeepsEveryLine();
    void optionsRoundTrip();
    void titleEditorUnderlinesAndCorrects();
    void spellRunOverSelectedTitle();
    void spellButtonChecksTheFocusedMap();
    void spellCheckStandsBesideTheWordAndSaysWhenItEnds();
    void dialogAddReachesTheFileAtOnce();
    // Pictures of the spelling screens under build/tests/language/spelling-pictures/, to look at.
    void picturesOfSpellingScreens();

private:
    // Looks the manager up on each call through the container of m_window, so it may be used only
    // between init and cleanup.
    SpellManager *manager() const;
    // A new idea of the title, selected on the map, which holds the keyboard; null when the
    // window does not get there.
    Orvan::Document::IdeaNode *selectedIdeaOnTheFocusedMap(const QString &title);
    // Keeps the window environment alive; m_window merely points to the window it opened.
    std::unique_ptr<MapWindowFixture> m_fixture;
    // Holds the dictionaries and word lists of one test, so nothing written there is seen by the
    // next.
    std::unique_ptr<QTemporaryDir> m_dir;
    DocWindow *m_window = nullptr;
};

void tst_SpellManager::init()
{
    TW_REQUIRE_DICTIONARY("en_US");
    m_fixture = std::make_unique<MapWindowFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    AppEnv *env = AppEnv::instance();
    const QString dictionaries = m_dir->filePath(QStringLiteral("Dictionaries"));
    QVERIFY(TestSupport::addDictionaryFolder(dictionaries, QStringLiteral("en_US"),
                                             QStringLiteral("English (United States)"), QStringLiteral("test")));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Subjects"))));
    // The folders and the personal list set from here on lie in the temporary directory, so the
    // tests read and write their own word lists.
    env->setUseDefaultProgramFolders(false);
    env->setDictionariesFolder(dictionaries);
    env->setSubjectDictionariesFolder(m_dir->filePath(QStringLiteral("Subjects")));
    env->setPersonalDictionaryFileName(m_dir->filePath(QStringLiteral("MyDictionary.txt")));
    env->setDictionary(QStringLiteral("en_US"));
    // The adapter makers and the manager kind are registered before the window opens; the last
    // check then requires a spelling manager in the window's container.
    Orvan::SpellCheckerLib::registerSpellAdapterMakers();
    SpellManager::registerKind();
    m_window = m_fixture->openWindow();
    QVERIFY(m_window);
    m_window->show();
    QVERIFY(manager());
}

// Takes things down in reverse: the window goes with its fixture while the spelling kind is still
// registered, and the directory goes last, so its files outlast the window that works with them.
void tst_SpellManager::cleanup()
{
    m_window = nullptr;
    m_fixture.reset();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Spelling);
    m_dir.reset();
}

SpellManager *tst_SpellManager::manager() const
{
    // Gives null both when the container has no manager of this kind and when it is of another
    // class; init checks this once for all tests.
    return qobject_cast<SpellManager *>(
        Orvan::OrvanBase::managerOfKind(m_window->container(), Orvan::OrvanBase::ManagerKind::Spelling));
}

void tst_SpellManager::dictionaryPathTakesBareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    // The only dictionary folder that init creates, hence the only name that may be found.
    QTest::newRow("installed") << "en_US" << true;
    QTest::newRow("missing") << "de_DE" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent folder") << ".." << false;
    // This path leads back to a folder that does exist, so the refusal has to come from the form
    // of the name and not from a missing file.
    QTest::newRow("climbs out") << "../Dictionaries/en_US" << false;
    QTest::newRow("absolute") << "/usr/share/hunspell" << false;
}

void tst_SpellManager::dictionaryPathTakesBareNames()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    // The window is already open, so the manager has to follow the changed option while it runs.
    AppEnv::instance()->setDictionary(name);
    const QString path = manager()->dictionaryPath();
    QCOMPARE(!path.isEmpty(), found);
    if (found) {
        // The expected path is the folder of the name followed by the name again as the base of
        // the files, without a suffix.
        QCOMPARE(path, m_dir->filePath(QStringLiteral("Dictionaries/en_US/en_US")));
        QVERIFY(manager()->spellChecker()->isStarted());
        QVERIFY(manager()->isSpellCheckerRunning());
    } else {
        // A name that is not found also stops the checker that init had started with en_US.
        QVERIFY(!manager()->spellChecker()->isStarted());
        QVERIFY(!manager()->isSpellCheckerRunning());
    }
}

void tst_SpellManager::buttonFollowsDictionaryOption()
{
    Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *button = manager()->widgets().button;
    QVERIFY(button);
    // An empty name stands for no dictionary: the button is disabled and the tool tip tells where
    // to choose one. Setting en_US again must undo both without a new window.
    AppEnv::instance()->setDictionary(QString());
    QVERIFY(!button->isEnabled());
    QCOMPARE(manager()->widgets().check->toolTip(),
             QStringLiteral("No dictionary currently selected. Please select dictionary in the spell checker options."));
    AppEnv::instance()->setDictionary(QStringLiteral("en_US"));
    QVERIFY(button->isEnabled());
    QCOMPARE(manager()->widgets().check->toolTip(), QStringLiteral("Spell Checker. Click to check your document."));
    // The ribbon finds the commands under their keys.
    QVERIFY(MapWindowFixture::command(m_window, QStringLiteral("spellcheckerspellman")));
    QVERIFY(MapWindowFixture::command(m_window, QStringLiteral("spellcheckeroptionsspellman")));
}

void tst_SpellManager::readsWordListFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("words");
    // Only the first column counts, so "organ" is dropped. "heart or lung" splits into its words
    // without the "or", while "and" alone on a line is kept as a word.
    QTest::newRow("csv") << "medicine.csv" << QByteArray("heart or lung,organ\nblood pressure\naorta\nand\n")
                         << QStringList{"heart", "lung", "blood", "pressure", "aorta", "and"};
    // A tab ends the first column here, and the blank line adds no empty word.
    QTest::newRow("text columns") << "terms.txt" << QByteArray("alpha\tfirst\n\nbeta\n") << QStringList{"alpha", "beta"};
    QTest::newRow("dic suffix any case") << "terms.DIC" << QByteArray("gamma\n") << QStringList{"gamma"};
    // The file exists and holds a word; its suffix alone makes the result empty.
    QTest::newRow("other suffix") << "terms.md" << QByteArray("delta\n") << QStringList{};
}

void tst_SpellManager::readsWordListFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, words);
    const QString path = m_dir->filePath(name);
    writeLines(path, content);
    QCOMPARE(SpellManager::readWordListFile(path), words);
    // A missing file gives the same empty list as an unsupported one, with no separate error
    // value.
    QVERIFY(SpellManager::readWordListFile(m_dir->filePath(QStringLiteral("none.txt"))).isEmpty());
}

void tst_SpellManager::subjectAndPersonalWordsReachChecker()
{
    // The first line yields two words around "or". Of "3D scan" only "scan" remains, and the
    // single letter "x" is dropped.
    writeLines(m_dir->filePath(QStringLiteral("Subjects/anatomy.csv")), "aortae or ventriculi\n3D scan\nx\n");
    writeLines(m_dir->filePath(QStringLiteral("MyDictionary.txt")), "Thinkweave\n");
    // A readable word list beside the subjects folder: a name that climbs out never reaches it.
    writeLines(m_dir->filePath(QStringLiteral("escape.csv")), "glorbix\n");
    // The spy has to be connected before the option changes, since the message is sent in answer
    // to that change.
    QSignalSpy log(manager(), &Orvan::OrvanBase::Manager::message);
    // Both files were written after the window opened. Changing the subject list has to bring in
    // the personal words as well, although their own option stays the same.
    AppEnv::instance()->setSubjectDictionaries({QStringLiteral("anatomy.csv"), QStringLiteral("../escape.csv")});
    SpellChecker *checker = SpellChecker::instance();
    QCOMPARE(checker->subjectWords(), (QStringList{"aortae", "ventriculi", "scan"}));
    QVERIFY(!checker->isCorrect(QStringLiteral("glorbix")));
    // The comparison covers all arguments of the signal, so the number has to match as well as the
    // text.
    const QList<QVariant> skipped{
        4, QStringLiteral("Skipped the subject dictionary \"../escape.csv\": not a file name.")};
    QVERIFY2(log.contains(skipped), qPrintable(QString::number(log.count())));
    QCOMPARE(checker->personalWords(), QStringList{QStringLiteral("Thinkweave")});
    QVERIFY(checker->isCorrect(QStringLiteral("ventriculi")));
    QVERIFY(checker->isCorrect(QStringLiteral("Thinkweave")));
}

void tst_SpellManager::savesAddedWords_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QByteArray>("after");
    // Sorting is by character code, so "Zebra" comes before "apple" and "apple" before "zebra".
    // The two spellings differ in case and both stay.
    QTest::newRow("merged and sorted") << QByteArray("zebra\n") << QStringList{"apple", "Zebra"}
                                       << QByteArray("Zebra\napple\nzebra\n");
    // The space before the line end would be lost if the file were parsed and written again, so it
    // shows that no write took place.
    QTest::newRow("nothing added, file untouched") << QByteArray("kept as it is \n") << QStringList{}
                                                   << QByteArray("kept as it is \n");
    // The added word is not stored here: keeping foreign content whole goes before saving the
    // addition.
    QTest::newRow("not a word list, never rewritten") << QByteArray("[section]\nkey=value\n")
                                                      << QStringList{"apple"}
                                                      << QByteArray("[section]\nkey=value\n");
}

void tst_SpellManager::savesAddedWords()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, added);
    QFETCH(QByteArray, after);
    const QString path = m_dir->filePath(QStringLiteral("MyDictionary.txt"));
    writeLines(path, before);
    // No subject file of this name exists. The changed value is what matters, because it makes the
    // manager take up the word lists again after the file was written.
    AppEnv::instance()->setSubjectDictionaries({QStringLiteral("reload")});
    // Empties the checker's list after that reload, so the words added below are its only content
    // and the old lines must come from the file at saving.
    SpellChecker::instance()->setPersonalWords({});
    for (const QString &word : added)
        SpellChecker::instance()->addWord(word);
    manager()->saveAddedWords();
    QCOMPARE(readAll(path), after);
}

void tst_SpellManager::longWordListKeepsEveryLine()
{
    const QString path = m_dir->filePath(QStringLiteral("MyDictionary.txt"));
    QByteArray lines;
    for (int i = 0; i < 12000; ++i)
        lines += "word" + QByteArray::number(100000 + i) + '\n';
    writeLines(path, lines);
    SpellChecker::instance()->addWord(QStringLiteral("added"));
    manager()->saveAddedWords();
    const QList<QByteArray> saved = readAll(path).split('\n');
    // 12000 old lines, the added one, and the empty piece that split leaves behind the last line
    // break.
    QCOMPARE(saved.size(), 12000 + 1 + 1);
    QCOMPARE(saved.first(), QByteArray("added"));
    // "added" sorts first and shifts the others by one, so index 12000 holds the last number,
    // 100000 + 11999.
    QCOMPARE(saved.at(12000), QByteArray("word111999"));
    // Missing file and no words: nothing is created.
    QVERIFY(QFile::remove(path));
    SpellChecker::instance()->setPersonalWords({});
    manager()->saveAddedWords();
    QVERIFY(!QFile::exists(path));
}

void tst_SpellManager::optionsRoundTrip()
{
    AppEnv *env = AppEnv::instance();
    // The comma, the space and the quotes would break a list stored as plain text joined by
    // commas: "a, b.csv" would come back as two names.
    const QStringList names{QStringLiteral("a, b.csv"), QStringLiteral("say \"hi\".txt"), QStringLiteral("plain.dic")};
    env->setSubjectDictionaries(names);
    QCOMPARE(env->subjectDictionaries(), names);
    env->setSubjectDictionaries({});
    // An empty list must come back empty and not as a list with one empty name.
    QCOMPARE(env->subjectDictionaries(), QStringList());
    // The lower-case region is accepted. The two refused locales below return false and leave the
    // language at the value set here.
    QVERIFY(env->setSpellLanguageFromLocale(QStringLiteral("pt_br")));
    QCOMPARE(env->spellLanguage(), QStringLiteral("portuguese"));
    QVERIFY(!env->setSpellLanguageFromLocale(QStringLiteral("EN")));
    QVERIFY(!env->setSpellLanguageFromLocale(QStringLiteral("ja")));
    QCOMPARE(env->spellLanguage(), QStringLiteral("portuguese"));
    env->restoreSpellDefaults();
    QCOMPARE(env->spellLanguage(), QStringLiteral("british-w-accents"));
    QCOMPARE(env->dictionary(), QStringLiteral("en_US"));
    // Only the end of the name is compared, as the folder in front of it depends on where the test
    // runs.
    QVERIFY(env->personalDictionaryFileName().endsWith(QStringLiteral("MyDictionary.txt")));
}

void tst_SpellManager::titleEditorUnderlinesAndCorrects()
{
    Orvan::MMView::MindmapViewImpl *map = MapWindowFixture::mapOf(m_window);
    QVERIFY(map);
    Orvan::Document::DocumentObj *document = MapWindowFixture::documentOf(m_window);
    auto *idea = Orvan::Document::IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                                    Orvan::UIUtil::Vec2D(0, 0));
    idea->setTitle(QStringLiteral("A wrold map"));
    Orvan::MMView::CanvasIdeaNode *item = nullptr;
    // The canvas makes its item for a new idea later, from the event loop, so the test has to wait
    // for it before opening the editor.
    QTRY_VERIFY((item = map->canvas()->canvasIdeaNodeFor(idea)));
    item->showTitleEdit();
    Orvan::MMView::CanvasTitleEdit *editor = item->titleEdit();
    QVERIFY(editor);
    QTextEdit *text = editor->textWidget();
    // Polled because the underlines may come after the editor opens. "A" and "map" are correct, so
    // a single word is expected.
    QTRY_COMPARE(TestSupport::wavyUnderlinedWords(text), QStringList{QStringLiteral("wrold")});

    // The editor's menu offers the corrections of the word under the pointer.
    QTextCursor at(text->document());
    // "wrold" covers positions 2 to 7 of the title, so 4 is well inside it and the menu point
    // cannot fall on a space.
    at.setPosition(4);
    QScopedPointer<QMenu> menu(editor->createContextMenu(text->cursorRect(at).center()));
    QAction *world = nullptr;
    QStringList texts;
    for (QAction *action : menu->actions()) {
        texts.append(action->text());
        if (action->text() == QLatin1String("world"))
            world = action;
    }
    QVERIFY2(world, qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Add \"wrold\" to Personal Word List")));
    // The menu is still alive at this point, which the action needs, because it belongs to the
    // menu.
    world->trigger();
    QCOMPARE(editor->text(), QStringLiteral("A world map"));
    // Compared at once and not polled: the corrected word must lose its underline together with
    // the replacement.
    QCOMPARE(TestSupport::wavyUnderlinedWords(text), QStringList());
}

void tst_SpellManager::spellRunOverSelectedTitle()
{
    Orvan::MMView::MindmapViewImpl *map = MapWindowFixture::mapOf(m_window);
    Orvan::Document::DocumentObj *document = MapWindowFixture::documentOf(m_window);
    auto *idea = Orvan::Document::IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                                    Orvan::UIUtil::Vec2D(0, 0));
    idea->setTitle(QStringLiteral("Teh plan"));
    QTRY_VERIFY(map->canvas()->canvasIdeaNodeFor(idea));
    idea->setSelected(true);
    map->setFocus();
    // Tells the manager directly which view has the focus. This test does not wait for the window
    // to become active, so it cannot count on the focus change to do it.
    manager()->onObjectFocusActivated(map);
    QCOMPARE(manager()->currentSpellView(), map);
    manager()->startSpell();
    Orvan::SpellCheckerLib::SpellCheckController *run = manager()->controller();
    QVERIFY(run);
    // The run stops at the first misspelled word and waits there for a button of the dialog.
    QVERIFY(run->isWaiting());
    Orvan::SpellCheckerLib::SpellCheckDialog *dialog = run->dialog();
    QCOMPARE(dialogPart<QLineEdit>(dialog, "misspelledWordLineEdit")->text(), QStringLiteral("Teh"));
    dialogPart<QLineEdit>(dialog, "replacementWordLineEdit")->setText(QStringLiteral("The"));
    // "plan" is correct, so this one replacement leaves nothing to ask about and the run ends by
    // itself.
    QTest::mouseClick(dialogPart<QPushButton>(dialog, "replacePushButton"), Qt::LeftButton);
    // The run ended and the title editor closed, storing the corrected title.
    QTRY_VERIFY(!manager()->controller());
    QTRY_COMPARE(idea->title(), QStringLiteral("The plan"));

    // "S&pell" in the view's menu while something is selected.
    QMenu menu;
    manager()->addSpellMenuActions(map, &menu, false);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().first()->text(), QStringLiteral("S&pell"));
    QMenu blocked;
    // With the last argument true, the manager adds nothing, although the idea is still selected.
    manager()->addSpellMenuActions(map, &blocked, true);
    QVERIFY(blocked.actions().isEmpty());
    // The map's own menu of the selection offers it too.
    QMenu selection;
    map->fillSelectionMenu(&selection, nullptr, true, true, false);
    QStringList texts;
    for (QAction *action : selection.actions())
        texts.append(action->text());
    QVERIFY2(texts.contains(QStringLiteral("S&pell")), qPrintable(texts.join(QLatin1Char('|'))));
}

// The spell check dialog's Add writes the personal word list while the run and the window go
// on, keeping what another window or program wrote into the file meanwhile.
void tst_SpellManager::dialogAddReachesTheFileAtOnce()
{
    const QString path = m_dir->filePath(QStringLiteral("MyDictionary.txt"));
    writeLines(path, "written\n");
    // The checker knows nothing of "written", so that line can survive only if saving merges with
    // what the file holds at that moment.
    SpellChecker::instance()->setPersonalWords({});
    Orvan::MMView::MindmapViewImpl *map = MapWindowFixture::mapOf(m_window);
    Orvan::Document::DocumentObj *document = MapWindowFixture::documentOf(m_window);
    auto *idea = Orvan::Document::IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                                    Orvan::UIUtil::Vec2D(0, 0));
    // Two unknown words give the run a second place to wait, so the file can be read while the
    // check is still going on.
    idea->setTitle(QStringLiteral("Zorblux qwarmish plan"));
    QTRY_VERIFY(map->canvas()->canvasIdeaNodeFor(idea));
    idea->setSelected(true);
    map->setFocus();
    manager()->onObjectFocusActivated(map);
    manager()->startSpell();
    Orvan::SpellCheckerLib::SpellCheckController *run = manager()->controller();
    QVERIFY(run && run->isWaiting());
    Orvan::SpellCheckerLib::SpellCheckDialog *dialog = run->dialog();
    QCOMPARE(dialogPart<QLineEdit>(dialog, "misspelledWordLineEdit")->text(), QStringLiteral("Zorblux"));
    QTest::mouseClick(dialogPart<QPushButton>(dialog, "addPushButton"), Qt::LeftButton);
    // Read right after the click, with no call to saveAddedWords. The capital Z sorts before the
    // small w, which puts the new word first.
    QCOMPARE(readAll(path), QByteArray("Zorblux\nwritten\n"));
    // The run waits at the next word, its dialog still open.
    QVERIFY(run->isWaiting());
    QCOMPARE(dialogPart<QLineEdit>(dialog, "misspelledWordLineEdit")->text(), QStringLiteral("qwarmish"));
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialogPart<QPushButton>(dialog, "stopPushButton"), Qt::LeftButton);
    QTRY_VERIFY(!manager()->controller());
}

Orvan::Document::IdeaNode *tst_SpellManager::selectedIdeaOnTheFocusedMap(const QString &title)
{
    Orvan::MMView::MindmapViewImpl *map = MapWindowFixture::mapOf(m_window);
    Orvan::Document::DocumentObj *document = MapWindowFixture::documentOf(m_window);
    auto *idea = Orvan::Document::IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                                    Orvan::UIUtil::Vec2D(0, 0));
    idea->setTitle(title);
    // QTRY_VERIFY cannot be used in this function: on failure it returns without a value, while a
    // pointer is expected here. Hence the waits that give a bool and the null result.
    if (!QTest::qWaitFor([map, idea]() { return map->canvas()->canvasIdeaNodeFor(idea); }))
        return nullptr;
    idea->setSelected(true);
    // A widget gets the keyboard focus only in an active window, so activation has to be complete
    // before the map asks for it.
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    // The run follows the view that holds the keyboard.
    map->setFocus();
    // Nothing tells the manager directly here; it has to notice the focus change by itself, which
    // takes a turn of the event loop.
    const bool followed = QTest::qWaitFor([this, map]() { return manager()->currentSpellView() == map; });
    return followed ? idea : nullptr;
}

void tst_SpellManager::spellButtonChecksTheFocusedMap()
{
    Orvan::Document::IdeaNode *idea = selectedIdeaOnTheFocusedMap(QStringLiteral("Teh plan"));
    QVERIFY(idea);

    auto *check = qobject_cast<QAction *>(MapWindowFixture::command(m_window, QStringLiteral("spellcheckerspellman")));
    QVERIFY(check);
    QToolButton *button = nullptr;
    for (QToolButton *candidate : m_window->findChildren<QToolButton *>()) {
        // A button is recognised by the action it carries. Buttons on hidden pages are passed
        // over, since a click needs one that is on screen.
        if (candidate->defaultAction() == check && candidate->isVisible())
            button = candidate;
    }
    QVERIFY(button);
    // Goes through the button instead of triggering the action, so the run must find the map's
    // title even after a click outside the map.
    QTest::mouseClick(button, Qt::LeftButton);
    Orvan::SpellCheckerLib::SpellCheckController *run = nullptr;
    QTRY_VERIFY((run = manager()->controller()));
    Orvan::SpellCheckerLib::SpellCheckDialog *dialog = run->dialog();
    QTRY_COMPARE(dialogPart<QLineEdit>(dialog, "misspelledWordLineEdit")->text(), QStringLiteral("Teh"));
    // Closing the dialog stops the run and leaves the title as it was.
    dialog->close();
    QTRY_VERIFY(!manager()->controller());
    QCOMPARE(idea->title(), QStringLiteral("Teh plan"));
}

// The run's dialog keeps the word it asks about in sight, and the end of the check is told.
void tst_SpellManager::spellCheckStandsBesideTheWordAndSaysWhenItEnds()
{
    Orvan::MMView::MindmapViewImpl *map = MapWindowFixture::mapOf(m_window);
    Orvan::Document::IdeaNode *idea = selectedIdeaOnTheFocusedMap(QStringLiteral("Teh plan"));
    QVERIFY(idea);
    // The word's place on screen is measured below, and an animation still running would move it
    // between the steps.
    QTRY_VERIFY(!map->canvas()->isAnimating());
    auto *check = qobject_cast<QAction *>(MapWindowFixture::command(m_window, QStringLiteral("spellcheckerspellman")));
    QVERIFY(check);
    check->trigger();
    Orvan::SpellCheckerLib::SpellCheckController *run = nullptr;
    QTRY_VERIFY((run = manager()->controller()));
    Orvan::SpellCheckerLib::SpellCheckDialog *dialog = run->dialog();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialogPart<QLineEdit>(dialog, "misspelledWordLineEdit")->text(), QStringLiteral("Teh"));

    // Where the word shows: in the title editor the run opened on the map.
    Orvan::MMView::CanvasTitleEdit *editor = map->canvas()->canvasIdeaNodeFor(idea)->titleEdit();
    QVERIFY(editor && editor->textWidget());
    QTextEdit *title = editor->textWidget();
    QTextCursor start(title->document());
    QTextCursor end(title->document());
    // "Teh" ends at position 3. The cursor rectangles at 0 and 3 together span the word, as it
    // stands on a single line.
    end.setPosition(3);
    const QRect inTitle = title->cursorRect(start).united(title->cursorRect(end));
    // cursorRect counts from the viewport, while the editor maps from the whole text widget, so
    // the offset between the two is added first.
    const QPoint origin = title->viewport()->mapTo(title, QPoint());
    // From the editor to the scene and from there to the view. Mapping a rectangle gives a
    // polygon, since a view may be turned or scaled, and its bounding box is taken.
    const QRect inView = map->canvasView()
                             ->mapFromScene(editor->mapToScene(QRectF(inTitle.translated(origin))))
                             .boundingRect();
    const QRect word(map->canvasView()->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    // Both rectangles are in screen coordinates by now. frameGeometry includes the window frame,
    // so the title bar may not cover the word either.
    QVERIFY2(!dialog->frameGeometry().intersects(word),
             qPrintable(QStringLiteral("the dialog at %1, %2 (%3 x %4) covers the word at %5, %6")
                            .arg(dialog->frameGeometry().x())
                            .arg(dialog->frameGeometry().y())
                            .arg(dialog->frameGeometry().width())
                            .arg(dialog->frameGeometry().height())
                            .arg(word.x())
                            .arg(word.y())));

    // Rules out a box that was open before, so the one found below must belong to the end of the
    // check.
    QVERIFY(!TestSupport::DocWindowFixture::visibleMessageBox());
    // "Teh" is the only misspelled word, so ignoring it brings the run to its natural end and
    // leaves the title unchanged.
    QTest::mouseClick(dialogPart<QPushButton>(dialog, "ignorePushButton"), Qt::LeftButton);
    QTRY_VERIFY(!manager()->controller());
    QMessageBox *told = nullptr;
    QTRY_VERIFY((told = TestSupport::DocWindowFixture::visibleMessageBox()));
    QCOMPARE(told->text(), QStringLiteral("Spell check complete"));
    told->close();

    // A check stopped by the person ends without a word.
    check->trigger();
    QTRY_VERIFY((run = manager()->controller()));
    QTest::mouseClick(dialogPart<QPushButton>(run->dialog(), "stopPushButton"), Qt::LeftButton);
    QTRY_VERIFY(!manager()->controller());
    // The absence of a box cannot be polled for, so a box that comes late gets a moment to appear.
    QTest::qWait(50);
    QVERIFY(!TestSupport::DocWindowFixture::visibleMessageBox());
}

// Checks that each picture can be made and saved, not what it looks like; that is left to the eye.
void tst_SpellManager::picturesOfSpellingScreens()
{
    // The qualified name selects the function of that base class of AppEnv and also bypasses
    // virtual dispatch.
    QVERIFY(TestSupport::addDictionaryFolder(AppEnv::instance()->Orvan::OptionsUI::OptionsSettingsContainer::dictionariesFolder(),
                                             QStringLiteral("en_GB"), QStringLiteral("English (United Kingdom)"),
                                             QStringLiteral("From the Debian package hunspell-en-gb"),
                                             QStringLiteral("en_US")));
    writeLines(m_dir->filePath(QStringLiteral("Subjects/anatomy.csv")), "aorta\n");
    writeLines(m_dir->filePath(QStringLiteral("MyDictionary.txt")), "Thinkweave\nOrvan\n");
    // The folder lies beside the test program and not in the temporary directory, so the pictures
    // remain after cleanup.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("spelling-pictures"));
    QVERIFY(QDir().mkpath(folder));

    Orvan::SpellOptionsUI::SpellOptionsDialog page(static_cast<Orvan::SpellOptionsUI::SpellSettingsContainer *>(AppEnv::instance()), nullptr);
    page.resize(520, 380);
    page.show();
    for (int tab = 0; tab < 3; ++tab) {
        page.setCurrentTab(tab);
        // Each page is grabbed after its tab is made current, giving options-0.png to
        // options-2.png.
        QVERIFY(page.grab().save(QDir(folder).filePath(QStringLiteral("options-%1.png").arg(tab))));
    }

    QTextEdit edit;
    edit.setPlainText(QStringLiteral("A short text with a mispelled word and anothr one."));
    edit.resize(420, 120);
    // The adapter is a child of the field and also a local. Declared after the field, it is
    // destroyed first and leaves the parent's list; in the other order the field would delete it
    // as well.
    Orvan::SpellCheckerLib::SpellTextEdit adapter(&edit, manager()->spellChecker(), &edit);
    edit.show();
    // Lets pending events run, so the underlines are in place when the picture is taken.
    QTest::qWait(0);
    QVERIFY(edit.grab().save(QDir(folder).filePath(QStringLiteral("underlines.png"))));
    QTextCursor word(edit.document());
    // "mispelled" covers positions 20 to 29, so 24 is inside it and the selection below takes the
    // whole word.
    word.setPosition(24);
    word.select(QTextCursor::WordUnderCursor);
    edit.setTextCursor(word);
    // Qt hands this menu over to the caller, hence the delete once it has been grabbed.
    QMenu *menu = edit.createStandardContextMenu();
    adapter.addSpellMenuActions(menu, edit.cursorRect(word).center());
    // popup returns at once, while exec would wait for a choice and the picture would never be
    // taken.
    menu->popup(QPoint(0, 0));
    QVERIFY(menu->grab().save(QDir(folder).filePath(QStringLiteral("context-menu.png"))));
    delete menu;

    // Uses the adapter made above directly, without the manager, so the manager's controller() has
    // no part in this run.
    Orvan::SpellCheckerLib::SpellCheckController run(manager()->spellChecker(), &adapter, nullptr);
    run.start();
    QVERIFY(run.isWaiting());
    QVERIFY(run.dialog()->grab().save(QDir(folder).filePath(QStringLiteral("dialog.png"))));
    // Closes the dialog while the controller and its adapter still exist, since closing it is what
    // stops a waiting run.
    run.dialog()->close();
}

TW_TEST_MAIN(tst_SpellManager)
#include "tst_spellmanager.moc"
