/*
 * Exercises the settings of a document as a whole: writing and reading their XML through a mask of
 * styles, copying them, and turning style changes into undo steps. A change travels from a style's
 * setter through its signal to the settings, which push a step on the undo stack, emit their own
 * signals and turn dirty. That path opens when readXML() has run, so the undo tests call
 * startRecording() first. init() builds a fresh stack and settings for each test function, and
 * cleanup() takes them down in a fixed order.
 */
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/QuizdrillStyle.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "framework/undo/UndoStack.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QUndoCommand>
#include <QXmlStreamWriter>

#include <memory>

using Orvan::Document::DocumentSettings;

namespace {

// The document's stack supplies afterIndexChange; the settings never need it.
class SettingsTestStack : public Orvan::OpMan::UndoStack
{
public:
    void afterIndexChange() override {}
};

// Wraps the settings in a start and end of document, so the result is a complete XML text with the
// settings element on top, ready for StyleTestXml::parse().
QString settingsXml(const DocumentSettings &settings, int mask)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    settings.writeXML(writer, mask);
    writer.writeEndDocument();
    return xml;
}

// Reads the settings' own XML back, which starts the recording of changes.
void startRecording(DocumentSettings &settings)
{
    // The full mask is used for writing and reading, so that no style is left out. The read itself
    // pushes no step, and the tests that follow count from an empty stack.
    const QDomDocument document = StyleTestXml::parse(settingsXml(settings, DocumentSettings::All));
    settings.readXML(document.documentElement(), DocumentSettings::All);
}

} // namespace

class tst_DocumentSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void maskZeroWritesNoStyles();
    void roundTripWithEveryStyle();
    void styleFileTopElementAndEmptyTitle();
    void copyLeavesQuizAndPrintSettings();
    void nothingRecordedBeforeReading();
    void oneStepPerSignalAndUndoWalksBack();
    void readingTwiceConnectsOnce();
    void undoRestoresWholeStyleAndRecordsNothing();
    void printChangeIsRecorded();
    void printChangeGroupIsOneStep();
    void macroHoldsTheChanges();
    void freeStandingSettingsTurnDirty();

private:
    // cleanup() resets these by hand. Left to the members' own destruction, which runs from last
    // to first, the settings would go before the stack whose steps point at their styles.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<SettingsTestStack> m_stack;
    std::unique_ptr<DocumentSettings> m_settings;
};

void tst_DocumentSettings::init()
{
    // Qt Test calls init() before each test function. The sandbox and services are in place before
    // the settings are made, and the stack must exist by then because the settings are handed its
    // plain pointer.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_stack = std::make_unique<SettingsTestStack>();
    m_settings = std::make_unique<DocumentSettings>(m_stack.get(), nullptr, nullptr);
}

void tst_DocumentSettings::cleanup()
{
    // The steps point at the settings' styles: the stack goes first.
    m_stack.reset();
    m_settings.reset();
    m_services.reset();
    m_sandbox.reset();
}

void tst_DocumentSettings::maskZeroWritesNoStyles()
{
    m_settings->setTitle(QStringLiteral("Plan"));
    m_settings->printSettings()->setMarginLeft(12.5);
    // The mask chooses among the styles. With 0 none is written, but the title, the description
    // and the changed print settings do not depend on it.
    const QDomElement element = StyleTestXml::parse(settingsXml(*m_settings, 0)).documentElement();
    QCOMPARE(element.tagName(), QStringLiteral("DocumentSettings"));
    QCOMPARE(element.attribute(QStringLiteral("title")), QStringLiteral("Plan"));
    QVERIFY(element.hasAttribute(QStringLiteral("description")));
    // No preview was set: no "Preview" element; the changed print settings are written.
    QCOMPARE(StyleTestXml::childTags(element), QStringList{QStringLiteral("PrintSettings")});
}

void tst_DocumentSettings::roundTripWithEveryStyle()
{
    QImage preview(8, 6, QImage::Format_ARGB32);
    preview.fill(QColor(10, 200, 30));
    m_settings->setTitle(QStringLiteral("Thesis"));
    m_settings->setDescription(QStringLiteral("Chapters & notes"));
    m_settings->setPreview(preview);
    m_settings->imageStyle()->setNumberStyle(Orvan::Util::NumberStyleRomanLower);
    m_settings->printSettings()->setMarginTop(33.0);

    const QString xml = settingsXml(*m_settings, DocumentSettings::All);
    const QStringList tags = StyleTestXml::childTags(StyleTestXml::parse(xml).documentElement());
    // The list pins the order of the elements too: the preview first, then the styles, then the
    // print settings.
    QCOMPARE(tags,
             (QStringList{"Preview", "IdeaMapStyle", "BibStyle", "ImageStyle", "TextViewStyle", "TOCStyle",
                          "PresentationStyle", "WebExportStyle", "QuizdrillStyle", "TableStyle", "PrintSettings"}));

    SettingsTestStack stack;
    DocumentSettings read(&stack, nullptr, nullptr);
    const QDomDocument document = StyleTestXml::parse(xml);
    QCOMPARE(read.readXML(document.documentElement(), DocumentSettings::All), int(DocumentSettings::All));
    QCOMPARE(read.title(), QStringLiteral("Thesis"));
    QCOMPARE(read.description(), QStringLiteral("Chapters & notes"));
    // Two images of different formats are not equal in Qt even with the same pixels, so the
    // preview is brought back to the format it was made in.
    QCOMPARE(read.preview().convertToFormat(QImage::Format_ARGB32), preview);
    QCOMPARE(read.imageStyle()->numberStyle(), int(Orvan::Util::NumberStyleRomanLower));
    QCOMPARE(read.printSettings()->marginTop(), 33.0);
    // Reading is not a change by the user: the stack stays empty and the settings are not dirty.
    QCOMPARE(stack.count(), 0);
    QVERIFY(!read.isDirty());

    // A mask selects the styles read; the others keep their defaults.
    DocumentSettings partial(nullptr, nullptr, nullptr);
    QCOMPARE(partial.readXML(document.documentElement(), DocumentSettings::TextView), int(DocumentSettings::TextView));
    QCOMPARE(partial.imageStyle()->numberStyle(), 0);
    // The print settings belong to the whole settings: a chosen style brings none.
    const double defaultMargin = DocumentSettings(nullptr, nullptr, nullptr).printSettings()->marginTop();
    // The next check needs this: if the default were 33 as well, it could not tell a margin that
    // was read from one that was left alone.
    QVERIFY(defaultMargin != 33.0);
    QCOMPARE(partial.printSettings()->marginTop(), defaultMargin);
}

void tst_DocumentSettings::styleFileTopElementAndEmptyTitle()
{
    // A style file: the settings element is the top element and has no title of its own.
    const QDomDocument document = StyleTestXml::parse(QStringLiteral(
        "<DocumentSettings description=\"\">"
        "<Unknown/>"
        "<TOCStyle name=\"default\" description=\"Default style\"/>"
        "<ImageStyle name=\"Figures\"/>"
        "</DocumentSettings>"));
    DocumentSettings settings(nullptr, nullptr, nullptr);
    // The returned mask holds the two styles that were found; the unknown element is skipped and
    // adds no bit.
    QCOMPARE(settings.readXML(document, DocumentSettings::All), DocumentSettings::TOC | DocumentSettings::Image);
    // With no title and an empty description, both are taken from a style in the file: here from
    // the TOC style, which stands first, not from the image style named Figures.
    QCOMPARE(settings.title(), QStringLiteral("default"));
    QCOMPARE(settings.description(), QStringLiteral("Default style"));

    DocumentSettings none(nullptr, nullptr, nullptr);
    QCOMPARE(none.readXML(StyleTestXml::parse(QStringLiteral("<Other/>")), DocumentSettings::All), 0);
}

void tst_DocumentSettings::copyLeavesQuizAndPrintSettings()
{
    DocumentSettings other(nullptr, nullptr, nullptr);
    other.setTitle(QStringLiteral("Source"));
    other.imageStyle()->setNumberStyle(Orvan::Util::NumberStyleRomanUpper);
    other.printSettings()->setMarginLeft(40.0);
    const QDomDocument quiz = StyleTestXml::parse(QStringLiteral("<QuizdrillStyle totaltime=\"90\"/>"));
    other.quizdrillStyle()->readXML(quiz.documentElement());
    // The target's own values are noted before the copy, so the checks need not know the defaults.
    const int quizTime = m_settings->quizdrillStyle()->totalTime();
    const double margin = m_settings->printSettings()->marginLeft();

    m_settings->copyFrom(&other);
    QCOMPARE(m_settings->title(), QStringLiteral("Source"));
    QCOMPARE(m_settings->imageStyle()->numberStyle(), int(Orvan::Util::NumberStyleRomanUpper));
    QCOMPARE(m_settings->quizdrillStyle()->totalTime(), quizTime);
    QCOMPARE(m_settings->printSettings()->marginLeft(), margin);
    // A null source is ignored and leaves the earlier copy in place.
    m_settings->copyFrom(nullptr);
    QCOMPARE(m_settings->title(), QStringLiteral("Source"));
}

void tst_DocumentSettings::nothingRecordedBeforeReading()
{
    QSignalSpy dirty(m_settings.get(), &DocumentSettings::isDirtyChanged);
    QSignalSpy imageChanged(m_settings.get(), &DocumentSettings::imageStyleChanged);
    // These settings have never been read, so the change stays within the style: no step, no dirty
    // flag and no signal from the settings.
    m_settings->imageStyle()->setNumberStyle(Orvan::Util::NumberStyleRomanLower);
    QCOMPARE(m_stack->count(), 0);
    QVERIFY(!m_settings->isDirty());
    QCOMPARE(dirty.count(), 0);
    QCOMPARE(imageChanged.count(), 0);
}

void tst_DocumentSettings::oneStepPerSignalAndUndoWalksBack()
{
    startRecording(*m_settings);
    Orvan::Document::ImageStyle *style = m_settings->imageStyle();
    const QString before = style->toXmlString();
    QSignalSpy dirty(m_settings.get(), &DocumentSettings::isDirtyChanged);
    QSignalSpy changed(m_settings.get(), &DocumentSettings::documentSettingsChanged);

    style->setNumberStyle(Orvan::Util::NumberStyleRomanLower);
    const QString after = style->toXmlString();
    // The shared number style reaches every set: one step for it, one per set.
    const int steps = 1 + style->imageSetCount();
    // With three image sets, for example, this makes 1 + 3 = 4 steps, the one for the number style
    // first.
    QCOMPARE(m_stack->count(), steps);
    QCOMPARE(m_stack->command(0)->text(), QStringLiteral("Image Style setting: numberStyleChanged"));
    QCOMPARE(m_stack->command(1)->text(), QStringLiteral("Image Style setting: imageSetChanged"));
    QCOMPARE(changed.count(), steps);
    // The flag turns with the first step; the later ones find it set already.
    QCOMPARE(dirty.count(), 1);
    QVERIFY(m_settings->isDirty());
    // Pushing changed nothing again.
    QCOMPARE(style->toXmlString(), after);

    // The same value again is no change.
    style->setNumberStyle(Orvan::Util::NumberStyleRomanLower);
    QCOMPARE(m_stack->count(), steps);

    for (int i = 0; i < steps; ++i)
        m_stack->undo();
    QCOMPARE(style->toXmlString(), before);
    // Undone steps stay on the stack for redo, so the count does not fall.
    QCOMPARE(m_stack->count(), steps);
    for (int i = 0; i < steps; ++i)
        m_stack->redo();
    QCOMPARE(style->toXmlString(), after);
}

void tst_DocumentSettings::readingTwiceConnectsOnce()
{
    startRecording(*m_settings);
    // A second read must not connect the styles again. With two connections the one change below
    // would push two steps and emit tocStyleChanged twice.
    startRecording(*m_settings);
    QSignalSpy changed(m_settings.get(), &DocumentSettings::tocStyleChanged);
    m_settings->tocStyle()->setTitleColumnWidthInTOC(m_settings->tocStyle()->titleColumnWidthInTOC() + 5);
    QCOMPARE(m_stack->count(), 1);
    QCOMPARE(changed.count(), 1);
}

void tst_DocumentSettings::undoRestoresWholeStyleAndRecordsNothing()
{
    startRecording(*m_settings);
    Orvan::Document::TextViewStyle *style = m_settings->textViewStyle();
    style->setName(QStringLiteral("First"));
    const QString afterFirst = style->toXmlString();
    style->setDescription(QStringLiteral("Second"));
    // The object name belongs to QObject and is not part of the stored style, so its change signal
    // must not be recorded and the count stays at 2.
    style->setObjectName(QStringLiteral("not a document change"));
    QCOMPARE(m_stack->count(), 2);
    QCOMPARE(m_stack->command(0)->text(), QStringLiteral("TextView Style setting: nameChanged"));
    QCOMPARE(m_stack->command(1)->text(), QStringLiteral("TextView Style setting: descriptionChanged"));

    QSignalSpy changed(m_settings.get(), &DocumentSettings::textViewStyleChanged);
    // Undo puts back the whole style as it was after the first step. It does so through the
    // setters, whose signals would push new steps and cut off the redo if recording were not held
    // back meanwhile.
    m_stack->undo();
    QCOMPARE(style->toXmlString(), afterFirst);
    QCOMPARE(style->name(), QStringLiteral("First"));
    // The restoring setters are heard but not recorded.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(m_stack->count(), 2);
    QCOMPARE(m_stack->index(), 1);

    // The next step's snapshot followed the restored style: undoing it goes to the start.
    m_stack->undo();
    QCOMPARE(style->name(), QStringLiteral("default"));
}

void tst_DocumentSettings::printChangeIsRecorded()
{
    startRecording(*m_settings);
    Orvan::Document::DocumentPrintSettings *print = m_settings->printSettings();
    const double margin = print->marginLeft();
    QSignalSpy changed(m_settings.get(), &DocumentSettings::printSettingsChanged);
    print->setMarginLeft(margin + 7.0);
    // One step, named in words: the dirty flag that turned with it is no step of its own.
    QCOMPARE(m_stack->count(), 1);
    QCOMPARE(m_stack->command(0)->text(), QStringLiteral("Change Left Margin"));
    QCOMPARE(changed.count(), 1);
    m_stack->undo();
    QCOMPARE(print->marginLeft(), margin);
}

// The page setup's OK changes several values as one step, which undoes them all.
void tst_DocumentSettings::printChangeGroupIsOneStep()
{
    startRecording(*m_settings);
    Orvan::Document::DocumentPrintSettings *print = m_settings->printSettings();
    const QString before = print->toXmlString();
    QSignalSpy changed(m_settings.get(), &DocumentSettings::printSettingsChanged);
    {
        // The group lasts until the end of this block, and the single step is made when it is
        // destroyed. It therefore needs a name: an unnamed temporary would end on this line,
        // before the three setters run.
        const Orvan::UIUtil::PrintSettings::ChangeGroup edit(print, QStringLiteral("Page Setup"));
        print->setMarginLeft(print->marginLeft() + 1.0);
        print->setPaperSize(QPageSize::A3);
        print->setPageOrientation(Orvan::UIUtil::PrinterEnums::Landscape);
        // Within the group the values change and the document turns dirty at once, while the step
        // waits for the end.
        QCOMPARE(m_stack->count(), 0);
        QVERIFY(m_settings->isDirty());
    }
    QCOMPARE(m_stack->count(), 1);
    QCOMPARE(m_stack->command(0)->text(), QStringLiteral("Page Setup"));
    QCOMPARE(changed.count(), 1);
    m_stack->undo();
    QCOMPARE(print->toXmlString(), before);
    m_stack->redo();
    QCOMPARE(print->paperSize(), QPageSize::A3);

    // A group that changes nothing makes no step and leaves the document as it was.
    m_settings->setIsDirty(false);
    {
        const Orvan::UIUtil::PrintSettings::ChangeGroup edit(print, QStringLiteral("Page Setup"));
        // The redo above left the paper at A3, so this sets the value it already has.
        print->setPaperSize(QPageSize::A3);
    }
    QCOMPARE(m_stack->count(), 1);
    QVERIFY(!m_settings->isDirty());
}

void tst_DocumentSettings::macroHoldsTheChanges()
{
    startRecording(*m_settings);
    const QString before = m_settings->imageStyle()->toXmlString();
    // The steps pushed between beginMacro() and endMacro() become children of one command. However
    // many there are, the count is 1 and a single undo takes them back together.
    m_stack->beginMacro(QStringLiteral("Numbering"));
    m_settings->imageStyle()->setNumberStyle(Orvan::Util::NumberStyleRomanUpper);
    m_settings->imageStyle()->setSameNumberStyles(false);
    m_stack->endMacro();
    QCOMPARE(m_stack->count(), 1);
    m_stack->undo();
    QCOMPARE(m_settings->imageStyle()->toXmlString(), before);
}

void tst_DocumentSettings::freeStandingSettingsTurnDirty()
{
    DocumentSettings settings(nullptr, nullptr, nullptr);
    // No undo stack was given, so there is nowhere to push a step. After the read the settings
    // still listen to their styles and must turn dirty by themselves.
    startRecording(settings);
    QSignalSpy dirty(&settings, &DocumentSettings::isDirtyChanged);
    settings.tocStyle()->setTitleColumnWidthInTOC(settings.tocStyle()->titleColumnWidthInTOC() + 5);
    QVERIFY(settings.isDirty());
    QCOMPARE(dirty.count(), 1);
    QCOMPARE(dirty.first().first().toBool(), true);
}

TW_TEST_MAIN(tst_DocumentSettings)
#include "tst_documentsettings.moc"
