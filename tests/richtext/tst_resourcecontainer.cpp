/*
 * Checks a store that keeps values under a type number and a name, with shortcuts for images and
 * raw data. The tests add entries, look them up by string or URL, and read them back from the same
 * container, a linked parent or a QTextDocument that received a copy. A container may store an
 * image under another name than the one asked for, so the returned name is what later lookups
 * need. DocumentLike stands in for such a renaming container.
 */
#include "richtext/ResourceContainer.h"
#include "tests/support/TestRegistry.h"

#include <QTextDocument>
#include <QTest>

using Orvan::UIUtil::ResourceContainer;

namespace {

// The size identifies the picture in later checks; the colour is never compared. The fill matters
// because a new QImage has uninitialised pixels.
QImage filled(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// The open document implements the container beside its QObject base.
class DocumentLike : public QObject, public ResourceContainer
{
    Q_OBJECT
    Q_INTERFACES(Orvan::UIUtil::ResourceContainer)
public:
    // Stores under a prefixed name and returns that name. The qualified base call avoids virtual
    // dispatch, without which this override would call itself without end.
    QString addImage(const QString &name, const QImage &image) override
    {
        const QString chosen = QStringLiteral("doc-") + name;
        ResourceContainer::addImage(chosen, image);
        return chosen;
    }
};

} // namespace

class tst_ResourceContainer : public QObject
{
    Q_OBJECT

private slots:
    void storeAndFind();
    void imagesAndDataAreSeparate();
    void urlsAreDecoded();
    void parentAnswersLookups();
    void copyIntoDocument_data();
    void copyIntoDocument();
    void copySkipsBadKeys();
    void foundThroughQObjectCast();
};

void tst_ResourceContainer::storeAndFind()
{
    ResourceContainer resources;
    // A miss is reported by an empty value of the requested kind: an invalid QVariant, a null
    // image or an empty byte array.
    QVERIFY(!resources.resource(2, QStringLiteral("a-b.png")).isValid());
    QVERIFY(resources.image(QStringLiteral("a-b.png")).isNull());
    QVERIFY(resources.data(QStringLiteral("a-b.png")).isEmpty());

    QCOMPARE(resources.addImage(QStringLiteral("a-b.png"), filled(4, 3)), QStringLiteral("a-b.png"));
    QVERIFY(resources.hasImage(QStringLiteral("a-b.png")));
    QCOMPARE(resources.image(QStringLiteral("a-b.png")).size(), QSize(4, 3));

    // A second addition under the same type and name replaces the first.
    resources.addImage(QStringLiteral("a-b.png"), filled(8, 8));
    QCOMPARE(resources.image(QStringLiteral("a-b.png")).size(), QSize(8, 8));

    resources.addResource(7, QStringLiteral("other"), QStringLiteral("text"));
    QCOMPARE(resources.resource(7, QStringLiteral("other")).toString(), QStringLiteral("text"));
    // The type is part of the key, so the same name under type 8 is not found although type 7 has
    // it.
    QVERIFY(!resources.hasResource(8, QStringLiteral("other")));
}

void tst_ResourceContainer::imagesAndDataAreSeparate()
{
    ResourceContainer resources;
    resources.addImage(QStringLiteral("same"), filled(2, 2));
    QVERIFY(!resources.hasData(QStringLiteral("same")));
    // The image already stored as "same" must survive this, since images and data use different
    // types.
    QCOMPARE(resources.addData(QStringLiteral("same"), QByteArray("bytes")), QStringLiteral("same"));
    QCOMPARE(resources.data(QStringLiteral("same")), QByteArray("bytes"));
    QCOMPARE(resources.image(QStringLiteral("same")).size(), QSize(2, 2));

    // A value that is not an image reads as a null image.
    resources.addResource(2, QStringLiteral("wrong"), QByteArray("no image"));
    QVERIFY(resources.image(QStringLiteral("wrong")).isNull());
}

void tst_ResourceContainer::urlsAreDecoded()
{
    ResourceContainer resources;
    resources.addImage(QStringLiteral("my picture.png"), filled(3, 3));
    // The entry is stored with a plain space and the URL carries it as %20, so the lookup has to
    // decode the URL before comparing names.
    const QUrl url(QStringLiteral("my%20picture.png"));
    QVERIFY(resources.hasImage(url));
    QCOMPARE(resources.image(url).size(), QSize(3, 3));
    QCOMPARE(resources.loadResource(2, url).value<QImage>().size(), QSize(3, 3));
    QVERIFY(!resources.hasData(url));
    resources.addData(QStringLiteral("blob#1"), QByteArray("x"));
    // %23 decodes to "#". Written unescaped, the "#" would start the URL's fragment and the name
    // would lose its end.
    QCOMPARE(resources.data(QUrl(QStringLiteral("blob%231"))), QByteArray("x"));
}

void tst_ResourceContainer::parentAnswersLookups()
{
    ResourceContainer parent;
    ResourceContainer child(&parent);
    // Adding through the child has to make the entry visible in the parent, and the lookups
    // further down show the opposite direction.
    child.addData(QStringLiteral("shared"), QByteArray("1"));
    QVERIFY(parent.hasData(QStringLiteral("shared")));
    parent.addData(QStringLiteral("only-parent"), QByteArray("2"));
    QCOMPARE(child.data(QStringLiteral("only-parent")), QByteArray("2"));
    QVERIFY(child.hasData(QUrl(QStringLiteral("only-parent"))));
}

void tst_ResourceContainer::copyIntoDocument_data()
{
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("added");

    // A maximum of 0 by 0 means no limit, so the image arrives in its full size.
    QTest::newRow("no maximum") << QSize(0, 0) << QSize(400, 200) << QSize(400, 200);
    // The tighter side sets the factor and the aspect ratio is kept: 400 by 200 is divided by 4 to
    // fit the width, giving 100 by 50.
    QTest::newRow("wide image scaled") << QSize(100, 100) << QSize(400, 200) << QSize(100, 50);
    // Here the height decides: 100 / 250 is 0.4, so the width of 50 becomes 20.
    QTest::newRow("tall image scaled") << QSize(100, 100) << QSize(50, 250) << QSize(20, 100);
    // An image that already fits is not enlarged.
    QTest::newRow("small image kept") << QSize(100, 100) << QSize(80, 60) << QSize(80, 60);
}

void tst_ResourceContainer::copyIntoDocument()
{
    QFETCH(QSize, maximum);
    QFETCH(QSize, source);
    QFETCH(QSize, added);

    ResourceContainer resources;
    resources.addImage(QStringLiteral("a-b.png"), filled(source.width(), source.height()));
    resources.addData(QStringLiteral("raw"), QByteArray("data"));

    QTextDocument document;
    resources.addResourcesToDocument(&document, maximum);
    const QImage image = document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("a-b.png"))).value<QImage>();
    QCOMPARE(image.size(), added);
    // Entries stored with addData arrive in the document under resource type 101. The maximum size
    // does not affect them.
    QCOMPARE(document.resource(101, QUrl(QStringLiteral("raw"))).toByteArray(), QByteArray("data"));
}

void tst_ResourceContainer::copySkipsBadKeys()
{
    ResourceContainer resources;
    // The negative type must be passed over without stopping the copy, so the valid entry beside
    // it still has to arrive.
    resources.addResource(-4, QStringLiteral("negative"), QByteArray("n"));
    resources.addResource(5, QStringLiteral("kept"), QByteArray("k"));
    QTextDocument document;
    resources.addResourcesToDocument(&document, QSize(10, 10));
    QVERIFY(!document.resource(-4, QUrl(QStringLiteral("negative"))).isValid());
    QCOMPARE(document.resource(5, QUrl(QStringLiteral("kept"))).toByteArray(), QByteArray("k"));
    // A null document must be tolerated; the test passes this line simply by not crashing.
    resources.addResourcesToDocument(nullptr, QSize());
}

void tst_ResourceContainer::foundThroughQObjectCast()
{
    DocumentLike document;
    QObject *object = &document;
    // The cast from a plain QObject works because DocumentLike lists the interface in
    // Q_INTERFACES. Without that entry it would return null.
    ResourceContainer *resources = qobject_cast<ResourceContainer *>(object);
    QVERIFY(resources);
    // Callers must use the name the container chose.
    const QString name = resources->addImage(QStringLiteral("p.png"), filled(1, 1));
    QCOMPARE(name, QStringLiteral("doc-p.png"));
    QVERIFY(resources->hasImage(name));
    QVERIFY(!resources->hasImage(QStringLiteral("p.png")));
}

TW_TEST_MAIN(tst_ResourceContainer)
#include "tst_resourcecontainer.moc"
