/*
 * Opens the image dialog through a recording client and checks how its size boxes, aspect switch,
 * preview text and buttons treat an image tag. A test fills the client's tag, calls openDialog()
 * and only then asks for dialog(), because the opening values come from the tag and from the
 * picture it names. The pictures are real files, written on demand to a temporary folder that the
 * tests share. Edits are made on the boxes, and the tag is looked at again only after OK.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/links/ImageLinkEditDialog.h"
#include "widgets/links/ImageLinkEditDialogClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace Orvan::OrvanUtil;
using Orvan::UIUtil::ImgTag;

namespace {

// A client as the text and table editors are: it holds one tag and records what OK hands over.
class RecordingImageClient : public ImageLinkEditDialogClient
{
public:
    // Returns a copy, so edits in the dialog cannot reach the client's tag except through
    // setImgTag(). The out parameter may be null.
    ImgTag imgTag(bool *storedInside) override
    {
        if (storedInside)
            *storedInside = false;
        return tag;
    }
    // Counting the calls shows whether the tag was handed over at all, even if it came back
    // unchanged.
    void setImgTag(const ImgTag &edited) override
    {
        tag = edited;
        ++stored;
    }
    // The text is passed through unchanged, so the path a test sets as source stays the path of
    // the file.
    QString imageSourceText(const QString &text) override { return text; }
    void imageDialogOpened() override {}
    void imageDialogClosed() override {}
    QString defaultFolder() const override { return QString(); }
    QString documentFileName() const override { return QString(); }

    ImgTag tag;
    int stored = 0;
};

} // namespace

class tst_ImageLinkDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openingSizesBoxesAndAspectSwitch_data();
    void openingSizesBoxesAndAspectSwitch();
    void aspectSwitchKeepsRatioWhileTyping();
    void okStoresAndCancelDoesNot();
    void missingImageIsNamedAndLeavesSizeAlone();

private:
    QString pictureOf(int width, int height);

    // The folder and its pictures are removed when the test object is destroyed.
    QTemporaryDir m_folder;
};

// Qt Test runs this first and skips the tests if it fails, as they need the folder for their
// pictures.
void tst_ImageLinkDialog::initTestCase() { QVERIFY(m_folder.isValid()); }

// The size is part of the file name, so a size asked for again, such as 400 by 300, reuses the
// file already written.
QString tst_ImageLinkDialog::pictureOf(int width, int height)
{
    const QString path = m_folder.filePath(QStringLiteral("picture-%1x%2.png").arg(width).arg(height));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!QFileInfo::exists(path))
        picture.save(path);
    return path;
}

void tst_ImageLinkDialog::openingSizesBoxesAndAspectSwitch_data()
{
    QTest::addColumn<QSize>("tagSize");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<bool>("aspect");
    QTest::addColumn<QSize>("shown");
    // Ratio 0.5 against 0.525 lies within five per cent: the switch is on, but opening keeps
    // the stored size as it is.
    QTest::newRow("near ratio") << QSize(200, 100) << QSize(400, 210) << true << QSize(200, 100);
    // 100/200 is 0.5 and 300/400 is 0.75, far more than five per cent apart, so the switch is off.
    QTest::newRow("far ratio") << QSize(200, 100) << QSize(400, 300) << false << QSize(200, 100);
    // The boxes take over the picture's size, so both ratios are equal and the switch is on.
    QTest::newRow("no size takes the picture's") << QSize(0, 0) << QSize(400, 300) << true << QSize(400, 300);
}

void tst_ImageLinkDialog::openingSizesBoxesAndAspectSwitch()
{
    QFETCH(QSize, tagSize);
    QFETCH(QSize, pictureSize);
    QFETCH(bool, aspect);
    QFETCH(QSize, shown);

    // Declared before the client, so it is destroyed after it and outlives the client that was
    // given it as parent.
    QWidget parent;
    RecordingImageClient client;
    client.tag.setSrc(pictureOf(pictureSize.width(), pictureSize.height()));
    client.tag.setWidth(tagSize.width());
    client.tag.setHeight(tagSize.height());
    client.openDialog(false, true, false, nullptr, &parent, true);
    ImageLinkEditDialog *dialog = client.dialog();
    QCOMPARE(dialog->aspectBox()->isChecked(), aspect);
    QCOMPARE(dialog->widthBox()->value(), shown.width());
    QCOMPARE(dialog->heightBox()->value(), shown.height());
}

void tst_ImageLinkDialog::aspectSwitchKeepsRatioWhileTyping()
{
    QWidget parent;
    RecordingImageClient client;
    // The tag has no size, so the dialog opens at 400 by 300 with the switch on.
    client.tag.setSrc(pictureOf(400, 300));
    client.openDialog(false, true, false, nullptr, &parent, true);
    ImageLinkEditDialog *dialog = client.dialog();
    QVERIFY(dialog->aspectBox()->isChecked());

    // 100 * 300 / 400 = 75.
    dialog->widthBox()->setValue(100);
    QCOMPARE(dialog->heightBox()->value(), 75);
    // The other way round, 100 * 400 / 300 = 133.3, shown as 133. The height must stay at the
    // typed 100 and not be worked out again from the rounded width.
    dialog->heightBox()->setValue(100);
    QCOMPARE(dialog->widthBox()->value(), 133);

    // With the switch off, a width of 50 leaves the height at 100; the ratio would have changed it
    // to about 38.
    dialog->aspectBox()->setChecked(false);
    dialog->widthBox()->setValue(50);
    QCOMPARE(dialog->heightBox()->value(), 100);
}

void tst_ImageLinkDialog::okStoresAndCancelDoesNot()
{
    QWidget parent;
    RecordingImageClient client;
    client.tag.setSrc(pictureOf(400, 300));
    client.tag.setAttribute(QStringLiteral("align"), QStringLiteral("baseline"));
    client.openDialog(false, true, false, nullptr, &parent, false);
    ImageLinkEditDialog *dialog = client.dialog();
    // An align word the tag does not know reads as "in line".
    QCOMPARE(dialog->alignmentBox()->currentIndex(), 0);

    dialog->show();
    dialog->widthBox()->setValue(200);
    dialog->cancelClicked();
    QCOMPARE(client.stored, 0);
    // Cancel also puts the boxes back, so the next showing starts from 400 and not from the
    // dropped 200.
    QCOMPARE(dialog->widthBox()->value(), 400);

    dialog->show();
    // Only the width is set; the height of 150 checked below follows from the ratio, 200 * 300 /
    // 400.
    dialog->widthBox()->setValue(200);
    // The index in the box is the same number that the tag's align() gives back.
    dialog->alignmentBox()->setCurrentIndex(5);
    dialog->okClicked();
    QCOMPARE(client.stored, 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(client.tag.width(), 200);
    QCOMPARE(client.tag.height(), 150);
    QCOMPARE(client.tag.align(), 5);
}

void tst_ImageLinkDialog::missingImageIsNamedAndLeavesSizeAlone()
{
    QWidget parent;
    RecordingImageClient client;
    // The folder exists but no such file is written to it.
    const QString missing = m_folder.filePath(QStringLiteral("gone.png"));
    client.tag.setSrc(missing);
    client.openDialog(false, true, false, nullptr, &parent, true);
    ImageLinkEditDialog *dialog = client.dialog();
    QCOMPARE(dialog->previewLabel()->text(), QStringLiteral("Could not find \"%1\".").arg(missing));
    QCOMPARE(dialog->widthBox()->value(), 0);
    QCOMPARE(dialog->heightBox()->value(), 0);
    // Without a picture there is no ratio to keep, so the height stays at 0.
    dialog->widthBox()->setValue(80);
    QCOMPARE(dialog->heightBox()->value(), 0);
}

TW_TEST_MAIN(tst_ImageLinkDialog)
#include "tst_imagelinkdialog.moc"
