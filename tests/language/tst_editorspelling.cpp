// Spelling in the program's own idea editors, checked by the Debian dictionary: an idea's body
// in the text view and a picture's caption underline as a person types and correct through
// their context menus, and the floating idea text and table windows run the spell check over
// their text and cells.
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "editors/image/IdeaImageEditSubWindowWidget.h"
#include "editors/ideawindow/IdeaTextEditMainWidget.h"
#include "editors/ideawindow/IdeaTextEditSubWindowWidget.h"
#include "editors/table/IdeaTableEditMainWidget.h"
#include "editors/table/IdeaTableEditSubWindowWidget.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "language/spelling/SpellAdapterMakers.h"
#include "language/spelling/SpellCheckController.h"
#include "language/spelling/SpellCheckDialog.h"
#include "language/spelling/SpellChecker.h"
#include "language/spelling/PersonalWordList.h"
#include "language/spelling/SpellManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableSelection.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/language/TestDictionaries.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditImpl.h"
#include "widgets/controls/SpellCheckerToolButtonMenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::OrvanBase::AppEnv;
using Orvan::SpellCheckerLib::SpellChecker;
using Orvan::SpellMan::SpellManager;
using TextViewTest::TextWindowFixture;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// A line edit has no layout formats to read: its underlines arrive as text formats of
// input-method events, each replacing the last, with starts relative to the cursor.
class LineUnderlines : public QObject
{
public:
    explicit LineUnderlines(QLineEdit *edit)
        : m_edit(edit)
    {
        edit->installEventFilter(this);
    }
    QStringList words() const { return m_words; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethod || !m_edit)
            return false;
        m_words.clear();
        for (const QInputMethodEvent::Attribute &a : static_cast<QInputMethodEvent *>(event)->attributes()) {
            if (a.type == QInputMethodEvent::TextFormat)
                m_words.append(m_edit->text().mid(m_edit->cursorPosition() + a.start, a.length));
        }
        return false;
    }

private:
    QPointer<QLineEdit> m_edit;
    QStringList m_words;
};

// Right-clicks the point of the widget (a text edit's viewport or a line edit) and chooses
// the entry of the menu that opens, as a person does; false when the menu lacks it.
bool chooseFromMenuAt(QWidget *target, const QPoint &pos, const QString &entry, QStringList *seen)
{
    bool chosen = false;
    bool opened = false;
    TestSupport::RibbonWindowFixture::onNextPopup([&](QMenu *menu) {
        opened = true;
        QAction *found = nullptr;
        for (QAction *action : menu->actions()) {
            seen->append(action->text());
            if (action->text() == entry)
                found = action;
        }
        if (!found) {
            menu->close();
            return;
        }
        chosen = true;
        menu->setActiveAction(found);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
    // A line edit's menu pops up without waiting; a text edit's returns once chosen.
    return QTest::qWaitFor([&opened]() { return opened; }) && chosen;
}

// Right-clicks the point of the widget and reads the menu that opens: its entries ("-" for a
// separator, a sub-menu's title with ">" after it), and in fits why it does not fit the screen.
QStringList menuAt(QWidget *target, const QPoint &pos, QString *fits)
{
    QStringList entries;
    bool opened = false;
    TestSupport::RibbonWindowFixture::onNextPopup([&](QMenu *menu) {
        opened = true;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                entries.append(QStringLiteral("-"));
            else if (action->isVisible())
                entries.append(action->menu() ? action->text() + QStringLiteral(" >") : action->text());
        }
        const QRect screen = menu->screen()->availableGeometry();
        if (menu->sizeHint().height() > screen.height() || !screen.contains(menu->geometry()))
            *fits = QStringLiteral("a menu of %1 px at %2, %3 on a screen of %4 px")
                        .arg(menu->sizeHint().height())
                        .arg(menu->x())
                        .arg(menu->y())
                        .arg(screen.height());
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
    // A menu that never opened reads as none at all.
    if (!QTest::qWaitFor([&opened]() { return opened; }))
        return QStringList();
    return entries;
}

// Where a person right-clicks the word in an edit, in the viewport's coordinates.
QPoint onWord(QTextEdit *edit, const QString &word)
{
    QTextCursor at(edit->document());
    at.setPosition(edit->toPlainText().indexOf(word) + 1);
    return edit->cursorRect(at).center();
}

} // namespace

class tst_EditorSpelling : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ideaFieldUnderlinesAndCorrects_data();
    void ideaFieldUnderlinesAndCorrects();
    void spellingMenuOffersCorrectionsFirst_data();
    void spellingMenuOffersCorrectionsFirst();
    void floatingWindowChecksItsOwnText();
    void tableWindowChecksItsCells();

private:
    // The caption line of the picture idea's floating window, shown; null when it does not show.
    QLineEdit *captionLineOf(IdeaNode *idea);

    std::unique_ptr<TextWindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    Orvan::DocWindowMan::DocWindow *m_window = nullptr;
};

void tst_EditorSpelling::init()
{
    TW_REQUIRE_DICTIONARY("en_US");
    m_fixture = std::make_unique<TextWindowFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    AppEnv *env = AppEnv::instance();
    const QString dictionaries = m_dir->filePath(QStringLiteral("Dictionaries"));
    QVERIFY(TestSupport::addDictionaryFolder(dictionaries, QStringLiteral("en_US"),
                                             QStringLiteral("English (United States)"), QStringLiteral("test")));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Subjects"))));
    env->setUseDefaultProgramFolders(false);
    env->setDictionariesFolder(dictionaries);
    env->setSubjectDictionariesFolder(m_dir->filePath(QStringLiteral("Subjects")));
    env->setPersonalDictionaryFileName(m_dir->filePath(QStringLiteral("MyDictionary.txt")));
    env->setDictionary(QStringLiteral("en_US"));
    Orvan::SpellCheckerLib::registerSpellAdapterMakers();
    SpellManager::registerKind();
    m_window = TextWindowFixture::openTextWindow();
    QVERIFY(m_window);
}

void tst_EditorSpelling::cleanup()
{
    m_window = nullptr;
    m_fixture.reset();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Spelling);
    m_dir.reset();
}

QLineEdit *tst_EditorSpelling::captionLineOf(IdeaNode *idea)
{
    auto *window = new Orvan::DocUI::IdeaImageEditSubWindowWidget(
        m_window, idea, m_window->container(), TextWindowFixture::documentOf(m_window), idea->title());
    window->resize(500, 450);
    window->showUI();
    QLineEdit *caption = window->findChild<QLineEdit *>(QStringLiteral("captionLE"));
    return caption && QTest::qWaitFor([caption]() { return caption->isVisible(); }) ? caption : nullptr;
}

void tst_EditorSpelling::ideaFieldUnderlinesAndCorrects_data()
{
    QTest::addColumn<bool>("lineEdit");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("kept");
    // The checker outlives the window, and an ignored word stays ignored: each row its own word.
    QTest::newRow("body, suggestion") << false << "teh" << "the" << "the cat" << false;
    QTest::newRow("body, personal word list") << false << "zorblat" << "Add \"zorblat\" to Personal Word List"
                                              << "zorblat cat" << true;
    QTest::newRow("caption, suggestion") << true << "wrold" << "world" << "world cat" << false;
    QTest::newRow("caption, personal word list") << true << "quorbin" << "Add \"quorbin\" to Personal Word List"
                                                 << "quorbin cat" << true;
    QTest::newRow("caption, ignore") << true << "flimbat" << "Ignore \"flimbat\"" << "flimbat cat" << true;
}

void tst_EditorSpelling::ideaFieldUnderlinesAndCorrects()
{
    QFETCH(bool, lineEdit);
    QFETCH(QString, word);
    QFETCH(QString, entry);
    QFETCH(QString, after);
    QFETCH(bool, kept);
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    IdeaNode *idea = IdeaEditorTest::addIdea(doc, QStringLiteral("Notes"), Orvan::UIUtil::Vec2D(0, 0),
                                             lineEdit ? Kinds::Image : Kinds::Text);
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(m_window);
    QTRY_COMPARE(text->displayOrder().size(), 1);
    SpellChecker *checker = SpellChecker::instance();
    QVERIFY(!checker->isCorrect(word));
    const QString typed = word + QStringLiteral(" cat");
    QStringList seen;

    if (!lineEdit) {
        Orvan::TView::IdeaEditor *editor = text->editorForIdea(idea->id());
        QVERIFY(editor);
        QTextEdit *body = editor->bodyTextEdit();
        QVERIFY(TextViewTest::clickInto(body));
        QTest::keyClicks(body, typed);
        QCOMPARE(body->toPlainText(), typed);
        QTRY_COMPARE(TestSupport::wavyUnderlinedWords(body), QStringList{word});
        QTextCursor at(body->document());
        at.setPosition(1);
        QVERIFY2(chooseFromMenuAt(body->viewport(), body->cursorRect(at).center(), entry, &seen),
                 qPrintable(seen.join(QLatin1Char('|'))));
        QCOMPARE(body->toPlainText(), after);
        QTRY_COMPARE(TestSupport::wavyUnderlinedWords(body), QStringList());
    } else {
        // The text view's own picture editor leaves its fields unchecked; the picture's
        // floating window checks them.
        QLineEdit *caption = captionLineOf(idea);
        QVERIFY(caption);
        LineUnderlines underlines(caption);
        QApplication::setActiveWindow(caption->window());
        QVERIFY(QTest::qWaitForWindowActive(caption->window()));
        QTest::mouseClick(caption, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), caption);
        QTest::keyClicks(caption, typed);
        // Typing at the end leaves the word alone; stepping back into the text shows it.
        QTest::keyClick(caption, Qt::Key_Home);
        QTRY_COMPARE(underlines.words(), QStringList{word});
        caption->setCursorPosition(0);
        const QPoint onWord(caption->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 2,
                            caption->height() / 2);
        QVERIFY2(chooseFromMenuAt(caption, onWord, entry, &seen), qPrintable(seen.join(QLatin1Char('|'))));
        QTRY_COMPARE(caption->text(), after);
        QTRY_COMPARE(underlines.words(), QStringList());
    }
    // A word kept by the menu is the checker's from now on; a replaced one is still wrong.
    QCOMPARE(checker->isCorrect(word), kept);
    QCOMPARE(checker->personalWords().contains(word), entry.startsWith(QLatin1String("Add")));
    // An added word is on the disk at once, with the window still open.
    const QStringList onDisk =
        Orvan::SpellCheckerLib::PersonalWordList::readLines(m_dir->filePath(QStringLiteral("MyDictionary.txt")));
    QCOMPARE(onDisk.contains(word), entry.startsWith(QLatin1String("Add")));
}

void tst_EditorSpelling::spellingMenuOffersCorrectionsFirst_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("word");
    QTest::newRow("title on the map") << "map" << "teh";
    QTest::newRow("title on the map, word spelled right") << "map" << "garden";
    QTest::newRow("body in the text view") << "text" << "teh";
    QTest::newRow("caption of a picture") << "caption" << "teh";
}

// Right-clicking a misspelled word shows its corrections first, then adding and ignoring it,
// then the editor's own entries; no entry twice, and a menu that fits the screen.
void tst_EditorSpelling::spellingMenuOffersCorrectionsFirst()
{
    QFETCH(QString, place);
    QFETCH(QString, word);
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    IdeaNode *idea = IdeaEditorTest::addIdea(doc, QStringLiteral("garden teh"), Orvan::UIUtil::Vec2D(0, 0),
                                             place == QLatin1String("caption") ? Kinds::Image : Kinds::Text);
    idea->setText(QStringLiteral("<p>garden teh</p>"));
    // The likeliest corrections, as many as a small screen has room for; none for a word
    // spelled right.
    const bool wrong = !SpellChecker::instance()->isCorrect(word);
    const QStringList corrections = wrong ? SpellChecker::instance()->suggest(word).mid(0, 8) : QStringList();
    QStringList entries;
    QString fits;

    if (place == QLatin1String("map")) {
        Orvan::MMView::MindmapViewImpl *map = TestSupport::MapWindowFixture::mapOf(m_window);
        QTRY_VERIFY(map->canvas()->canvasIdeaNodeFor(idea));
        Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
        item->setSelected(true);
        item->showTitleEdit();
        Orvan::MMView::CanvasTitleEdit *editor = item->titleEdit();
        QVERIFY(editor && editor->textWidget());
        QTextEdit *title = editor->textWidget();
        QTRY_VERIFY(title->isVisible());
        QTRY_VERIFY(!map->canvas()->isAnimating());
        const QPoint inTitle = title->viewport()->mapTo(title, onWord(title, word));
        const QPoint inView = map->canvasView()->mapFromScene(editor->mapToScene(QPointF(inTitle)));
        entries = menuAt(map->canvasView()->viewport(), inView, &fits);
    } else if (place == QLatin1String("text")) {
        Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(m_window);
        QTRY_VERIFY(text->editorForIdea(idea->id()));
        QTextEdit *body = text->editorForIdea(idea->id())->bodyTextEdit();
        QVERIFY(TextViewTest::clickInto(body));
        entries = menuAt(body->viewport(), onWord(body, word), &fits);
    } else {
        QLineEdit *caption = captionLineOf(idea);
        QVERIFY(caption);
        caption->setText(word + QStringLiteral(" garden"));
        caption->setCursorPosition(0);
        entries = menuAt(caption, QPoint(caption->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 4,
                                         caption->height() / 2), &fits);
    }

    const QString seen = entries.join(QLatin1Char('|'));
    if (wrong) {
        QVERIFY(corrections.contains(QStringLiteral("the")));
        QVERIFY2(entries.size() > corrections.size() + 3, qPrintable(seen));
        const QStringList wordEntries{QStringLiteral("-"), QStringLiteral("Add \"teh\" to Personal Word List"),
                                      QStringLiteral("Ignore \"teh\""), QStringLiteral("-")};
        QVERIFY2(entries.mid(0, corrections.size()) == corrections, qPrintable(seen));
        QVERIFY2(entries.mid(corrections.size(), 4) == wordEntries, qPrintable(seen));
    } else {
        QVERIFY2(!entries.isEmpty() && entries.first().startsWith(QLatin1String("&Undo")), qPrintable(seen));
    }
    // An entry's name as a person reads it: without its shortcut and its key's mark.
    QStringList named;
    for (const QString &entry : qAsConst(entries)) {
        if (entry != QLatin1String("-"))
            named.append(entry.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    }
    for (const QString &entry : qAsConst(named))
        QVERIFY2(named.count(entry) == 1, qPrintable(entry + QStringLiteral(" twice in ") + seen));
    QVERIFY2(fits.isEmpty(), qPrintable(fits));
}

void tst_EditorSpelling::floatingWindowChecksItsOwnText()
{
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    // The title is misspelled too: the window's run checks its text only.
    IdeaNode *idea = IdeaEditorTest::addIdea(doc, QStringLiteral("Chapter oen"), Orvan::UIUtil::Vec2D(0, 0));
    idea->setText(QStringLiteral("<p>Once upon a tiem</p>"));
    auto *window = new Orvan::DocUI::IdeaTextEditSubWindowWidget(m_window, idea, m_window->container(), doc,
                                                                 idea->title());
    window->resize(500, 350);
    window->showUI();
    Orvan::DocUI::IdeaTextEditMainWidget *textWindow = window->textWindow();
    Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *button = textWindow->spellMenu();
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);

    Orvan::SpellCheckerLib::SpellCheckController *run = nullptr;
    QTRY_VERIFY((run = textWindow->findChild<Orvan::SpellCheckerLib::SpellCheckController *>()));
    QVERIFY(run->isWaiting());
    Orvan::SpellCheckerLib::SpellCheckDialog *dialog = run->dialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("misspelledWordLineEdit"))->text(), QStringLiteral("tiem"));
    QCOMPARE(textWindow->textEdit()->textCursor().selectedText(), QStringLiteral("tiem"));
    // Replacing the word ends the run over the editor's text.
    dialog->findChild<QLineEdit *>(QStringLiteral("replacementWordLineEdit"))->setText(QStringLiteral("time"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("replacePushButton")), Qt::LeftButton);
    QTRY_VERIFY(!textWindow->findChild<Orvan::SpellCheckerLib::SpellCheckController *>());
    QCOMPARE(textWindow->textEdit()->toPlainText(), QStringLiteral("Once upon a time"));
    QCOMPARE(idea->title(), QStringLiteral("Chapter oen"));
    window->close();
}

void tst_EditorSpelling::tableWindowChecksItsCells()
{
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    IdeaNode *idea = IdeaEditorTest::addIdea(doc, QStringLiteral("Chapter oen"), Orvan::UIUtil::Vec2D(0, 0),
                                             Kinds::Table);
    Orvan::TableLib::Table *table = idea->table();
    const auto text = [table](int row, int column) { return table->data(table->index(row, column)).toString(); };
    table->setData(table->index(0, 0), QStringLiteral("Once upon a tiem"));
    table->setData(table->index(0, 1), QStringLiteral("42"));
    table->setData(table->index(1, 0), QStringLiteral("teh cat and teh dog"));
    // A locked cell takes no typing, nor any replacement: it is not checked.
    table->setData(table->index(2, 0), QStringLiteral("blorf"));
    table->cell(2, 0)->setIsLocked(true);
    table->setData(table->index(2, 2), QStringLiteral("the end"));
    auto *window = new Orvan::DocUI::IdeaTableEditSubWindowWidget(m_window, idea, m_window->container(), doc,
                                                                  idea->title());
    window->resize(600, 400);
    window->showUI();
    Orvan::DocUI::IdeaTableEditMainWidget *tableWindow = window->tableWindow();
    Orvan::DocUI::IdeaTableEditWidget *editor = tableWindow->ideaEditor();
    editor->setSelection(Orvan::TableLib::TableSelection(Orvan::TableLib::CellCoords(2, 2)));
    Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *button = tableWindow->spellMenu();
    QVERIFY(button);
    if (!button->isVisible())
        tableWindow->extraToolBar()->show();
    QTRY_VERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);

    Orvan::SpellCheckerLib::SpellCheckController *run = nullptr;
    QTRY_VERIFY((run = tableWindow->findChild<Orvan::SpellCheckerLib::SpellCheckController *>()));
    Orvan::SpellCheckerLib::SpellCheckDialog *dialog = run->dialog();
    auto *misspelled = dialog->findChild<QLineEdit *>(QStringLiteral("misspelledWordLineEdit"));
    auto *replacement = dialog->findChild<QLineEdit *>(QStringLiteral("replacementWordLineEdit"));
    const auto replaceWith = [&](const QString &word) {
        replacement->setText(word);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("replacePushButton")), Qt::LeftButton);
    };
    // Each word shown has its cell selected and marked in the cell's value line.
    QVERIFY(run->isWaiting());
    QVERIFY(dialog->isVisible());
    QCOMPARE(misspelled->text(), QStringLiteral("tiem"));
    QCOMPARE(editor->currentCursor().topLeft(), Orvan::TableLib::CellCoords(0, 0));
    QCOMPARE(editor->valueLine()->selectedText(), QStringLiteral("tiem"));
    replaceWith(QStringLiteral("time"));
    QCOMPARE(text(0, 0), QStringLiteral("Once upon a time"));
    QCOMPARE(doc->undoStack()->undoText(), QStringLiteral("correct spelling"));

    QVERIFY(run->isWaiting());
    QCOMPARE(misspelled->text(), QStringLiteral("teh"));
    QCOMPARE(editor->currentCursor().topLeft(), Orvan::TableLib::CellCoords(1, 0));
    replaceWith(QStringLiteral("the"));
    // The walk goes on after the replacement, in the same cell.
    QVERIFY(run->isWaiting());
    QCOMPARE(misspelled->text(), QStringLiteral("teh"));
    QCOMPARE(editor->valueLine()->selectedText(), QStringLiteral("teh"));
    replaceWith(QStringLiteral("the"));
    QTRY_VERIFY(!tableWindow->findChild<Orvan::SpellCheckerLib::SpellCheckController *>());
    QCOMPARE(text(1, 0), QStringLiteral("the cat and the dog"));
    QCOMPARE(text(2, 0), QStringLiteral("blorf"));
    QCOMPARE(text(0, 1), QStringLiteral("42"));
    QCOMPARE(idea->title(), QStringLiteral("Chapter oen"));
    // The run over, the user is back in the cell they were in.
    QCOMPARE(editor->currentCursor().topLeft(), Orvan::TableLib::CellCoords(2, 2));

    // One step per replacement.
    doc->undoStack()->undo();
    QCOMPARE(text(1, 0), QStringLiteral("the cat and teh dog"));
    doc->undoStack()->undo();
    QCOMPARE(text(1, 0), QStringLiteral("teh cat and teh dog"));
    QCOMPARE(text(0, 0), QStringLiteral("Once upon a time"));
    doc->undoStack()->undo();
    QCOMPARE(text(0, 0), QStringLiteral("Once upon a tiem"));
    window->close();
}

TW_TEST_MAIN(tst_EditorSpelling)
#include "tst_editorspelling.moc"
