// The rich table editor: pasting only table data, where clicks on anchors, hyperlinks,
// pictures and notes are routed, pictures stored under free names, notes asked for, and the
// value line handed to the spelling adapter.

#include "framework/views/SpellLineEditIF.h"
#include "language/spelling/SpellAdapterMakers.h"
#include "language/spelling/SpellChecker.h"
#include "language/spelling/SpellLineEdit.h"
#include "richtext/ResourceContainer.h"
#include "tables/model/Table.h"
#include "tables/model/TableSelection.h"
#include "tables/ui/TableEditRC.h"
#include "tables/ui/TableEditRCSpell.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <memory>

using Orvan::TableEditUI::TableEditRC;
using Orvan::TableLib::CellCoords;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCursor;
using Orvan::UIUtil::ResourceContainer;

namespace {

// The editor with the note hook recording what reaches it.
class NoteRecordingEditor : public TableEditRC
{
public:
    using TableEditRC::TableEditRC;
    using TableEditRC::insertNote;
    // Records the call instead of passing it on to the base class, so a test sees what the editor
    // would have inserted and the table gets no note from it. The two lists grow together: entry i
    // of one belongs to entry i of the other. The using-declaration above keeps further base
    // overloads of the same name visible, which this override would otherwise hide.
    void insertNote(const QString &text, const TableCursor &cursor) override
    {
        notes.append(text);
        noteCells.append(cursor.toString());
    }
    QStringList notes;
    QStringList noteCells;
};

QImage smallPicture()
{
    QImage image(4, 3, QImage::Format_RGB32);
    // A new QImage of a given size holds uninitialised pixels, so it is filled before use. The 4
    // by 3 size is what resourcesComeFromTheStore() compares with later.
    image.fill(Qt::red);
    return image;
}

} // namespace

// Qt Test runs init() before and cleanup() after every test function, and for every row of a
// data-driven one, so no table, store or editor is carried from one case to the next. Each
// function ending in _data supplies the rows for the test of the same name.
class tst_RichTableEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pastingTakesOnlyTableData_data();
    void pastingTakesOnlyTableData();
    void clicksAreRoutedByTheirTarget_data();
    void clicksAreRoutedByTheirTarget();
    void suppressedClicksStaySilentUntilADoubleClick();
    void unnamedImagesTakeTheNextFreeName();
    void imagesNeedAStoreAndAnEditableTable();
    void resourcesComeFromTheStore();
    void noteDialogAnswers_data();
    void noteDialogAnswers();
    void valueLineGetsTheSpellingAdapter();

private:
    // The editor is handed plain pointers to the table and the store, which stay owned here. It is
    // declared last so that it is also destroyed first.
    std::unique_ptr<Table> m_table;
    std::unique_ptr<ResourceContainer> m_store;
    std::unique_ptr<NoteRecordingEditor> m_editor;
};

void tst_RichTableEdit::init()
{
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(4, 6));
    m_store = std::make_unique<ResourceContainer>();
    m_editor = std::make_unique<NoteRecordingEditor>(nullptr, m_store.get(), true);
    // The editor is built without a table, so this has to come before anything that selects or
    // pastes cells.
    m_editor->setTable(m_table.get());
}

void tst_RichTableEdit::cleanup()
{
    // The editor goes first because it was given pointers to the other two.
    m_editor.reset();
    m_store.reset();
    m_table.reset();
    // The creator is set through a static function and so outlives a test.
    // valueLineGetsTheSpellingAdapter() installs a lambda that refers to its own local lists;
    // clearing it here, even after a failed check, keeps later editors from calling it.
    Orvan::SpellCheckerLib::SpellLineEditIF::setCreator(nullptr);
}

void tst_RichTableEdit::pastingTakesOnlyTableData_data()
{
    // The test searches this text for "url" and "image" and adds the matching content; "cells"
    // alone adds nothing. The accepted column is the answer expected from canInsertFromMimeData(),
    // not whether insertFromMimeData() pastes.
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("cells of a table") << "cells" << false << true;
    QTest::newRow("cells, read-only editor") << "cells" << true << false;
    QTest::newRow("cells with a web address") << "cells+url" << false << false;
    QTest::newRow("cells with a smallPicture") << "cells+image" << false << false;
}

void tst_RichTableEdit::pastingTakesOnlyTableData()
{
    QFETCH(QString, content);
    QFETCH(bool, readOnly);
    QFETCH(bool, accepted);
    m_table->setData(m_table->index(0, 0), QStringLiteral("copied"));
    // mimeData() returns an object that the caller has to delete.
    std::unique_ptr<QMimeData> data(m_table->mimeData({m_table->index(0, 0)}));
    QVERIFY(data);
    // Web addresses and pictures are added beside the table forms, not in place of them, so a
    // refusal can't come from missing table data.
    if (content.contains(QLatin1String("url")))
        data->setUrls({QUrl(QStringLiteral("https://example.org/"))});
    if (content.contains(QLatin1String("image")))
        data->setImageData(smallPicture());
    // The table alone would take it in every case.
    QVERIFY(m_table->canDropMimeData(data.get(), Qt::CopyAction, 2, 1, m_table->index(2, 1)));
    m_editor->setReadOnly(readOnly);

    QCOMPARE(m_editor->canInsertFromMimeData(data.get(), CellCoords(2, 1)), accepted);
    // Called even where the check above said no. Only the read-only row expects an empty target:
    // for "cells+url" the condition is false || true, so "copied" is expected although
    // canInsertFromMimeData() refused. Extra content is therefore held back by the check and not
    // by the insertion itself.
    m_editor->insertFromMimeData(data.get(), CellCoords(2, 1));
    QCOMPARE(m_table->data(m_table->index(2, 1), Qt::DisplayRole).toString(),
             accepted || !readOnly ? QStringLiteral("copied") : QString());
}

void tst_RichTableEdit::clicksAreRoutedByTheirTarget_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("toIdea");
    // The first character alone decides. "#x" counts as an idea without holding a valid id, " #x"
    // is not trimmed and goes out as a hyperlink, and so does an empty target.
    const QString idea = QLatin1Char('#') + QUuid::createUuid().toString();
    QTest::newRow("an idea") << idea << true;
    QTest::newRow("hash and anything") << "#x" << true;
    QTest::newRow("leading blank") << " #x" << false;
    QTest::newRow("web page") << "https://example.org/" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_RichTableEdit::clicksAreRoutedByTheirTarget()
{
    QFETCH(QString, href);
    QFETCH(bool, toIdea);
    QStringList heard;
    // The selection has to come first, because the clicked cell is taken from the current cursor.
    // It puts the "B3" into the expected texts.
    m_editor->setSelection(Orvan::TableLib::TableSelection(QStringLiteral("B3")));
    m_editor->setClickedCell(m_editor->currentCursor());
    m_editor->setAnchorHref(href);
    // Builds a slot that notes the signal's label, the cell and the target. The list is captured
    // by reference while the connection lasts until the editor is destroyed in cleanup(), so the
    // editor must not emit these signals once the test function has returned.
    const auto record = [&heard](const char *name) {
        return [&heard, name](const TableCursor &cell, const QString &target) {
            // Passing all the values in one arg() call replaces the markers in a single pass, so a
            // percent sign in a target can't be taken for a marker.
            heard.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(name), cell.toString(), target));
        };
    };
    const auto recordPlain = [&heard](const char *name) {
        return [&heard, name](const QString &target) { heard.append(QStringLiteral("%1 %2").arg(QLatin1String(name), target)); };
    };
    using R = TableEditRC;
    // These signals are overloaded, with and without the cell, and qOverload picks the one to
    // connect.
    connect(m_editor.get(), qOverload<const TableCursor &, const QString &>(&R::anchorClicked), this, record("anchor"));
    connect(m_editor.get(), qOverload<const QString &>(&R::anchorClicked), this, recordPlain("anchor"));
    connect(m_editor.get(), qOverload<const TableCursor &, const QString &>(&R::anchorDoubleClicked), this,
            record("anchor2"));
    connect(m_editor.get(), qOverload<const TableCursor &, const QString &>(&R::hyperlinkClicked), this,
            record("link"));
    connect(m_editor.get(), qOverload<const QString &>(&R::hyperlinkClicked), this, recordPlain("link"));
    connect(m_editor.get(), qOverload<const TableCursor &, const QString &>(&R::hyperlinkDoubleClicked), this,
            record("link2"));

    m_editor->emitAnchorClicked();
    const QString kind = toIdea ? QStringLiteral("anchor") : QStringLiteral("link");
    // One click sends both overloads, the one with the cell first. For "#x" the list is "anchor B3
    // #x", "anchor #x". As the whole list is compared, a signal of the other kind would fail the
    // test too.
    QCOMPARE(heard, (QStringList{QStringLiteral("%1 B3 %2").arg(kind, href), QStringLiteral("%1 %2").arg(kind, href)}));
    // A double click goes the same way, or to the editor when it edits hyperlinks itself (this
    // one does not).
    heard.clear();
    m_editor->handleAnchorDoubleClicked();
    QCOMPARE(heard, (QStringList{kind + QStringLiteral("2 B3 ") + href}));
}

void tst_RichTableEdit::suppressedClicksStaySilentUntilADoubleClick()
{
    int clicks = 0;
    int images = 0;
    int notes = 0;
    connect(m_editor.get(), &TableEditRC::clicked, this, [&clicks]() { ++clicks; });
    connect(m_editor.get(), qOverload<const QString &>(&TableEditRC::imageClicked), this, [&images]() { ++images; });
    connect(m_editor.get(), qOverload<const QString &>(&TableEditRC::noteClicked), this, [&notes]() { ++notes; });
    QStringList doubles;
    connect(m_editor.get(), qOverload<const QString &>(&TableEditRC::imageDoubleClicked), this,
            [&doubles](const QString &name) { doubles.append(name); });
    connect(m_editor.get(), qOverload<const QString &>(&TableEditRC::noteDoubleClicked), this,
            [&doubles](const QString &text) { doubles.append(text); });
    // The name and the text set here are what the double-click signals are expected to deliver.
    m_editor->setImageName(QStringLiteral("chart"));
    m_editor->setNoteText(QStringLiteral("check"));

    m_editor->setClickSuppressed(true);
    m_editor->emitClicked();
    m_editor->emitImageClicked();
    m_editor->emitNoteClicked();
    // The counters only go up, so a sum of zero means that each of them is zero.
    QCOMPARE(clicks + images + notes, 0);
    // This editor edits no images, and notes only when asked to on a double click: both are
    // reported, and the double click lifts the suppression.
    m_editor->handleImageDoubleClicked();
    // Checked between the two double clicks, so it is the one on the image that lifted the
    // suppression.
    QVERIFY(!m_editor->isClickSuppressed());
    m_editor->handleNoteDoubleClicked();
    QCOMPARE(doubles, (QStringList{QStringLiteral("chart"), QStringLiteral("check")}));
    m_editor->emitClicked();
    m_editor->emitImageClicked();
    // One and not two: clicks made while suppressed are dropped, not kept and sent later.
    QCOMPARE(clicks, 1);
    QCOMPARE(images, 1);
}

void tst_RichTableEdit::unnamedImagesTakeTheNextFreeName()
{
    // An empty name falls back to "image". The first picture takes it as it is, and the next ones
    // find it taken and become "image (1)" and "image (2)".
    for (int i = 0; i < 3; ++i)
        m_editor->insertImageAtCursor(smallPicture(), QString());
    for (const char *name : {"image", "image (1)", "image (2)"})
        QVERIFY2(m_store->hasImage(QString::fromLatin1(name)), name);
    QVERIFY(!m_store->hasImage(QStringLiteral("image (3)")));
    // A named picture counts on from its own name.
    m_editor->insertImage(smallPicture(), QPoint(), QStringLiteral("chart"));
    m_editor->insertImage(smallPicture(), QPoint(), QStringLiteral("chart"));
    // "chart" is free and gets no number, although three pictures are stored already; numbering
    // starts only when the same name comes again.
    QVERIFY(m_store->hasImage(QStringLiteral("chart")));
    QVERIFY(m_store->hasImage(QStringLiteral("chart (1)")));
}

void tst_RichTableEdit::imagesNeedAStoreAndAnEditableTable()
{
    m_editor->setReadOnly(true);
    m_editor->insertImageAtCursor(smallPicture(), QString());
    // The store is still empty here, so an insertion that got through would have taken exactly
    // this name.
    QVERIFY(!m_store->hasImage(QStringLiteral("image")));

    NoteRecordingEditor storeless(nullptr, nullptr, true);
    storeless.setTable(m_table.get());
    storeless.insertImageAtCursor(smallPicture(), QString());
    // overrideCursor() is null when no override cursor is set, so neither refused insertion leaves
    // one behind.
    QVERIFY(!QApplication::overrideCursor());
}

void tst_RichTableEdit::resourcesComeFromTheStore()
{
    m_editor->insertImageAtCursor(smallPicture(), QStringLiteral("chart"));
    // The stored name is passed as a relative URL.
    const QVariant found = m_editor->loadResource(ResourceContainer::ImageType, QUrl(QStringLiteral("chart")));
    QVERIFY(found.isValid());
    QCOMPARE(found.value<QImage>().size(), QSize(4, 3));
    // An unknown name, and below an editor without a store, both give an invalid QVariant.
    QVERIFY(!m_editor->loadResource(ResourceContainer::ImageType, QUrl(QStringLiteral("missing"))).isValid());
    NoteRecordingEditor storeless(nullptr, nullptr, true);
    QVERIFY(!storeless.loadResource(ResourceContainer::ImageType, QUrl(QStringLiteral("chart"))).isValid());
}

void tst_RichTableEdit::noteDialogAnswers_data()
{
    // The inserted column is what reaches insertNote(), and edited is what editNoteText() returns
    // for "old".
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<QString>("edited");
    QTest::newRow("cancelled") << false << "ignored" << QStringList() << "old";
    // Accepting an empty text differs between the two paths: no new note is inserted, but an
    // existing one becomes empty. Cancelling keeps "old" whatever was typed.
    QTest::newRow("accepted empty") << true << "" << QStringList() << "";
    QTest::newRow("accepted text") << true << "remember" << QStringList{"remember"} << "remember";
}

void tst_RichTableEdit::noteDialogAnswers()
{
    QFETCH(bool, accepted);
    QFETCH(QString, typed);
    QFETCH(QStringList, inserted);
    QFETCH(QString, edited);
    QStringList offered;
    // An empty optional means cancelled, which keeps it apart from an accepted empty text. The
    // return type is spelled out because the two return statements have different types.
    m_editor->setNotePrompt([&](const QString &initial) -> std::optional<QString> {
        offered.append(initial);
        if (!accepted)
            return std::nullopt;
        return typed;
    });
    m_editor->setSelection(Orvan::TableLib::TableSelection(QStringLiteral("C2")));
    m_editor->setClickedCell(m_editor->currentCursor());

    m_editor->handleInsertNoteClicked();
    QCOMPARE(m_editor->notes, inserted);
    if (!inserted.isEmpty())
        QCOMPARE(m_editor->noteCells, QStringList{QStringLiteral("C2")});
    QCOMPARE(m_editor->editNoteText(QStringLiteral("old")), edited);
    // Each path asks exactly once: a new note starts with an empty text, an edit with the present
    // one.
    QCOMPARE(offered, (QStringList{QString(), QStringLiteral("old")}));
}

void tst_RichTableEdit::valueLineGetsTheSpellingAdapter()
{
    QList<QLineEdit *> edits;
    QList<QObject *> parents;
    // Only records the request. Returning null means that no adapter is made, and the editor has
    // to be built without one.
    Orvan::SpellCheckerLib::SpellLineEditIF::setCreator(
        [&](QLineEdit *edit, Orvan::SpellCheckerLib::SpellChecker *, QObject *parent) {
            edits.append(edit);
            parents.append(parent);
            return nullptr;
        });
    QWidget holder;
    // Without a checker nothing is asked for.
    Orvan::TableEditUI::TableEditRCSpell plain(nullptr, &holder, m_store.get(), true);
    QVERIFY(edits.isEmpty());
    Orvan::SpellCheckerLib::SpellChecker *checker = Orvan::SpellCheckerLib::SpellChecker::instance();
    Orvan::TableEditUI::TableEditRCSpell checked(checker, &holder, m_store.get(), true);
    // The editor asks once, for its value line, and names the surrounding widget as the adapter's
    // parent.
    QCOMPARE(edits, QList<QLineEdit *>{checked.valueLine()});
    QCOMPARE(parents, QList<QObject *>{&holder});

    // With the language library's makers, the adapter is the spelling library's own.
    Orvan::SpellCheckerLib::registerSpellAdapterMakers();
    // A widget of its own, so whatever is found below it was made for the third editor.
    QWidget other;
    Orvan::TableEditUI::TableEditRCSpell spelled(checker, &other, m_store.get(), true);
    // findChild() searches all levels below the widget. The recording creator returned null, so
    // finding an adapter shows that the registered maker has taken its place.
    QVERIFY(other.findChild<Orvan::SpellCheckerLib::SpellLineEdit *>());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
TW_TEST_MAIN(tst_RichTableEdit)
#include "tst_richtableedit.moc"
