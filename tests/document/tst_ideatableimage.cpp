/*
 * Checks how an idea stores a table, a picture, a movie, a caption and a print size, and what
 * changes to them leave on the undo stack. Qt Test runs init before and cleanup after a test
 * function, so no document outlives the function that edited it. Where undo steps are counted, the
 * stack is cleared first, because building the ideas may have recorded steps of its own. The
 * change is then checked through the getters, and in several tests undone and read back.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "shapes/base/Shape.h"
#include "tables/model/Table.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {
// RGB32 is fixed because QImage's equality also compares the pixel format, and a plain colour lets
// the framing test judge its result by a few pixels.
QImage filledPicture(const QSize &size, const QColor &color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// PNG is lossless, so a movie frame decoded from these bytes has the same pixels as the picture
// and can be compared for equality. The buffer writes straight into the byte array, which is
// declared first and so outlives it.
QByteArray pngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class tst_IdeaTableImage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstTableIsTwentyRowsByEightColumns();
    void tableEditIsOneStepUnderTheTablesName();
    void storedTableTextDecidesWhetherXmlChanges();
    void tableSetAndNumbers();
    void imageTitlesAreMadeUniqueAmongSiblings();
    void movieFrameStandsForThePictureButSetImageComparesTheStoredOne();
    void undoAndRecreationUnderAMovieKeepTheStoredPicture();
    void printSizeIsAStepWithoutMacroOrDate();
    void framedPictureIsScaledAndBordered();
    void captionCountsAndUndoes();

private:
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_IdeaTableImage::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_IdeaTableImage::cleanup()
{
    m_map.reset();
}

void tst_IdeaTableImage::firstTableIsTwentyRowsByEightColumns()
{
    IdeaNode *idea = IdeaNode::addTableIdea(m_map->docNode(), 0, Vec2D(0, 0));
    QVERIFY(idea);
    QCOMPARE(idea->ideaType(), int(Kinds::Table));
    // This has to be asked before table(), which creates the table on its first call and hands
    // back the same one afterwards.
    QVERIFY(!idea->tableIfCreated());
    QVERIFY(idea->isTableBodyEmpty(0));
    Orvan::TableLib::Table *table = idea->table();
    QCOMPARE(table->rowCount(), 20);
    QCOMPARE(table->columnCount(), 8);
    QCOMPARE(idea->table(), table);
    QCOMPARE(idea->tableIfCreated(), table);
}

void tst_IdeaTableImage::tableEditIsOneStepUnderTheTablesName()
{
    IdeaNode *idea = IdeaNode::addTableIdea(m_map->docNode(), 0, Vec2D(0, 0));
    Orvan::TableLib::Table *table = idea->table();
    const QString before = idea->tableXML();
    m_map->doc()->clearUndoStack();

    // One row of two cells: alpha gives one word and beta gamma two, hence the body count of three
    // below. Both cells go in with a single call and so form a single step.
    table->setCellTexts({{QStringLiteral("alpha"), QStringLiteral("beta gamma")}}, false);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("set cell texts"));
    QCOMPARE(idea->bodyWordCount(), 3);
    const QString after = idea->tableXML();
    QVERIFY(after != before);

    stack()->undo();
    QCOMPARE(idea->tableXML(), before);
    // value(0) gives an empty default for a missing row or cell, so this holds whether undo leaves
    // blank cells or no rows.
    QVERIFY(table->cellTexts().value(0).value(0).isEmpty());
    // Undoing moves back over the step but keeps it for redo, so the count stays at one.
    QCOMPARE(stack()->count(), 1);
    stack()->redo();
    QCOMPARE(idea->tableXML(), after);

    // A later edit names the state it started from, not one undo left behind.
    stack()->undo();
    table->setCellTexts({{QStringLiteral("delta")}}, false);
    stack()->undo();
    QCOMPARE(idea->tableXML(), before);
}

void tst_IdeaTableImage::storedTableTextDecidesWhetherXmlChanges()
{
    // The source serves only to produce the XML of a filled table. The second idea takes that text
    // before its own table was asked for, and the same text given again adds no step, since it
    // equals what is already stored.
    IdeaNode *source = IdeaNode::addTableIdea(m_map->docNode(), 0, Vec2D(0, 0));
    source->table()->setCellTexts({{QStringLiteral("x")}}, false);
    const QString filled = source->tableXML();

    IdeaNode *idea = IdeaNode::addTableIdea(m_map->docNode(), 0, Vec2D(0, 0));
    m_map->doc()->clearUndoStack();
    idea->setTableXML(filled);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(idea->table()->cellTexts().value(0).value(0), QStringLiteral("x"));
    idea->setTableXML(filled);
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QVERIFY(idea->table()->cellTexts().value(0).value(0).isEmpty());
}

void tst_IdeaTableImage::tableSetAndNumbers()
{
    IdeaNode *idea = IdeaNode::addTableIdea(m_map->docNode(), 0, Vec2D(0, 0));
    m_map->doc()->clearUndoStack();
    QSignalSpy sets(idea, &IdeaNode::tableSetChanged);
    idea->setTableSet(2);
    QCOMPARE(stack()->undoText(), QStringLiteral("change table set to 2"));
    QCOMPARE(sets.count(), 1);
    stack()->undo();
    QCOMPARE(idea->tableSet(), 0);

    QSignalSpy numbers(idea, &IdeaNode::tableNoChanged);
    idea->setTableNo(3, 7);
    QCOMPARE(idea->tableNo(3), 7);
    // A number that was never set, 9 here, and a negative one both read as 0 instead of failing.
    QCOMPARE(idea->tableNo(9), 0);
    QCOMPARE(idea->tableNo(-1), 0);
    QCOMPARE(numbers.count(), 1);
    QCOMPARE(stack()->count(), 1);
}

void tst_IdeaTableImage::imageTitlesAreMadeUniqueAmongSiblings()
{
    const QImage picture = filledPicture(QSize(4, 4), Qt::red);
    // The empty title asks for the default one. Picture ideas are numbered from the second on,
    // while the movie starts from its own default title and needs no number.
    IdeaNode *first = IdeaNode::addImageIdea(m_map->docNode(), 0, Vec2D(0, 0), picture, QString());
    IdeaNode *second = IdeaNode::addImageIdea(m_map->docNode(), 0, Vec2D(0, 0), picture, QString());
    IdeaNode *third = IdeaNode::addImageIdea(m_map->docNode(), 0, Vec2D(0, 0), picture, QString());
    IdeaNode *movie = IdeaNode::addMovieIdea(m_map->docNode(), 0, Vec2D(0, 0), pngBytes(picture), QString());
    QCOMPARE(first->title(), QStringLiteral("image"));
    QCOMPARE(second->title(), QStringLiteral("image (1)"));
    QCOMPARE(third->title(), QStringLiteral("image (2)"));
    QCOMPARE(movie->title(), QStringLiteral("animation"));
    QCOMPARE(first->image(), picture);
    QVERIFY(first->shapeName().isEmpty());
    // Each wears the picture placeholder, which draws the picture, not the default shape.
    for (IdeaNode *idea : {first, movie}) {
        QVERIFY(idea->shape());
        QCOMPARE(idea->shape()->typeName(), QStringLiteral("ShapeImageDummy"));
    }
    QCOMPARE(first->exportImageFileName(), QStringLiteral("img%1.png").arg(first->id().toString()));
}

void tst_IdeaTableImage::movieFrameStandsForThePictureButSetImageComparesTheStoredOne()
{
    const QImage blue = filledPicture(QSize(3, 3), Qt::blue);
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    idea->setMovie(pngBytes(blue));
    // The decoded frame may come in another pixel format, and images of different formats do not
    // compare equal, hence the conversion.
    QCOMPARE(idea->image().convertToFormat(QImage::Format_RGB32), blue);
    m_map->doc()->clearUndoStack();

    // The frame equals the picture shown, but the stored picture is still null.
    idea->setImage(idea->image());
    QCOMPARE(stack()->count(), 1);
}

void tst_IdeaTableImage::undoAndRecreationUnderAMovieKeepTheStoredPicture()
{
    const QImage red = filledPicture(QSize(3, 3), Qt::red);
    const QImage blue = filledPicture(QSize(3, 3), Qt::blue);
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    idea->setImage(red);
    idea->setMovie(pngBytes(blue));
    m_map->doc()->clearUndoStack();

    // A new picture under the movie, undone: the stored picture is red again, not the
    // movie's frame, as the idea shows once the movie is gone.
    idea->setImage(filledPicture(QSize(3, 3), Qt::green));
    stack()->undo();
    // Emptying the movie uncovers the stored picture, which image() hides behind the movie's frame
    // for as long as a movie is set.
    idea->setMovie(QByteArray());
    QCOMPARE(idea->image(), red);

    // A deleted idea comes back with its stored picture under its movie.
    stack()->undo();
    QVERIFY(!idea->movie().isEmpty());
    // The id is taken before the deletion because the idea is looked up by it afterwards; the old
    // pointer is not used once the undo has brought the idea back.
    const QUuid id = idea->id();
    IdeaNode::deleteIdea(idea);
    stack()->undo();
    IdeaNode *back = IdeaNode::castFromNode(m_map->docNode()->childById(id));
    QVERIFY(back);
    back->setMovie(QByteArray());
    QCOMPARE(back->image(), red);
}

void tst_IdeaTableImage::printSizeIsAStepWithoutMacroOrDate()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    const QDateTime modified = idea->dateModified();
    m_map->doc()->clearUndoStack();
    idea->setPrintSize(QSize(300, 200));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change print size"));
    QCOMPARE(idea->dateModified(), modified);
    stack()->undo();
    // A default QSize is invalid, which here stands for no print size set.
    QVERIFY(!idea->printSize().isValid());
}

void tst_IdeaTableImage::framedPictureIsScaledAndBordered()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    idea->setImage(filledPicture(QSize(100, 60), Qt::red));
    idea->setFrameWidth(4);
    idea->setImageScaleFactor(0.5);
    const QImage framed = idea->framedImage();
    // Half of 100 by 60 is 50 by 30, and a border of 4 on both sides makes 58 by 38. The picture
    // then covers x 4 to 53 and y 4 to 33, so the two red pixels are its opposite corners, and
    // pixel 1,1 lies in the border.
    QCOMPARE(framed.size(), QSize(58, 38));
    QCOMPARE(QColor(framed.pixel(4, 4)), QColor(Qt::red));
    QCOMPARE(QColor(framed.pixel(53, 33)), QColor(Qt::red));
    QVERIFY(QColor(framed.pixel(1, 1)) != QColor(Qt::red));
}

void tst_IdeaTableImage::captionCountsAndUndoes()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    m_map->doc()->clearUndoStack();
    QSignalSpy captions(idea, &IdeaNode::captionChanged);
    idea->setCaption(QStringLiteral("a red square"));
    QCOMPARE(idea->captionWordCount(), 3);
    QCOMPARE(captions.count(), 1);
    stack()->undo();
    QVERIFY(idea->caption().isEmpty());
    QCOMPARE(idea->captionWordCount(), 0);
}

TW_TEST_MAIN(tst_IdeaTableImage)
#include "tst_ideatableimage.moc"
