// The Presenter page of the document settings over a real document: every value goes from the
// style to the controls and back, out-of-range values are clamped, and Apply records one undo
// step per changed value.

#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/PresentationStyle.h"
#include "media/presentation/PresentationSettingsDialog.h"
#include "media/presentation/PresentationSettingsSubDialogFactory.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::PresentationStyle;
using Orvan::PresentationSettingsUI::PresentationSettingsDialog;
using Orvan::PresentationSettingsUI::PresentationSettingsSubDialogFactory;
using TestSupport::DocWindowFixture;
namespace Enums = Orvan::Global::Enums;

using StyleEdit = std::function<void(PresentationStyle *)>;
using StyleCheck = std::function<bool(const PresentationStyle *)>;
using PageCheck = std::function<bool(QWidget *)>;
// QTest::addColumn and QFETCH carry values through QVariant, which needs these function types to
// be known as metatypes.
Q_DECLARE_METATYPE(StyleEdit)
Q_DECLARE_METATYPE(StyleCheck)
Q_DECLARE_METATYPE(PageCheck)

namespace {

template <class T>
T *child(QWidget *page, const char *name)
{
    // Searches the whole widget tree by object name and type, and gives null if either does not
    // match. The tests use the result directly, so renaming a control on the page means changing
    // the name here too.
    return page->findChild<T *>(QLatin1String(name));
}


// A style whose every value lies inside the controls' ranges and differs from the defaults, so
// that a value lost on the way through the page shows.
void setAwayFromDefaults(PresentationStyle *style)
{
    style->setPresentationUseFullScreen(false);
    style->setPresentationFitMapIntoWindow(false);
    style->setPresentationUseRotation(false);
    style->setPresentationAnimateRotation(false);
    style->setPresentationHighlightCurrentIdea(false);
    style->setPresentationHighlightCurrentIdeaColor(QColor(10, 20, 30));
    // Inside the range of the spin box, whose lower end is 1, so it comes back unchanged.
    style->setPresentationHighlightCurrentIdeaLineWidth(7);
    // The check box for this value and the one for looping are hidden on the page, yet both values
    // must survive the trip.
    style->setPresentationGrabMouseControl(true);
    style->setPresentationClickActionStyle(3);
    style->setPresentationAnimationTime(44);
    style->setPresentationAutomatic(true);
    style->setPresentationLoop(true);
    // Below the control's upper limit of 99, so no clamping hides a lost value.
    style->setPresentationIdeaWait(12);
    // Not negative, so the page has no reason to add a full turn to it.
    style->setPresentationActiveIdeaAngle(45);
    style->setPresentationControlPanelPosition(Enums::ControlPanelBottomRight);
    style->setPresentationUse3DTilt(false);
    // A layout that shows both views. The text-only and map-only ones would be replaced by the
    // page and break the round trip.
    style->setPresentationSplitterLayout(Enums::SplitterLayoutTextOverMap);
    // Corresponds to hugeRadioButton, as the round-trip test checks.
    style->setPresentationIconSize(4);
}

} // namespace

// QTest runs init() and cleanup() around each test, so every test works on a newly opened document
// and none sees another's edits.
class tst_PresenterSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void factoryDescribesADocumentPage();
    void everyValueRoundTripsThroughTheControls();
    void outOfRangeValuesAreClampedOrMended_data();
    void outOfRangeValuesAreClampedOrMended();
    void applyRecordsOneStepPerChangedValue();
    void groupsFollowTheirSwitches();
    void importedSettingsReloadThePage();

private:
    // Looks the style up in the document on each call, so checks after an Apply or an undo read
    // the current values.
    PresentationStyle *style() const { return m_document->documentSettings()->presentationStyle(); }
    // The page takes the style's values when it is built, so a test must edit the style before
    // calling this.
    std::unique_ptr<PresentationSettingsDialog> makePage()
    {
        return std::make_unique<PresentationSettingsDialog>(m_document, nullptr);
    }

    std::unique_ptr<DocWindowFixture> m_fixture;
    // Not owned here; it is usable only while the fixture is alive.
    DocumentObj *m_document = nullptr;
};

void tst_PresenterSettings::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    Orvan::DocWindowMan::DocWindow *window = DocWindowFixture::openWindow();
    m_document = DocumentObj::toDocumentObj(window->document());
    QVERIFY(m_document);
    // Steps recorded while the window opened are dropped, so that later counts start at zero.
    m_document->undoStack()->clear();
}

void tst_PresenterSettings::cleanup()
{
    // The pointer is dropped before the fixture goes, so it never refers to a document that went
    // with it.
    m_document = nullptr;
    m_fixture.reset();
}

void tst_PresenterSettings::factoryDescribesADocumentPage()
{
    PresentationSettingsSubDialogFactory *factory = PresentationSettingsSubDialogFactory::createSubDialogFactory();
    // A second call returns the existing factory instead of making another.
    QCOMPARE(factory, PresentationSettingsSubDialogFactory::createSubDialogFactory());
    QCOMPARE(factory->title(), QStringLiteral("Presenter"));
    QCOMPARE(factory->pageNumber(), 5);
    QVERIFY(!factory->isOptionsPage());
    QVERIFY(!factory->createSettingsContainer(nullptr, nullptr));
    // The caller owns the page. The page is still alive when the factory is deleted at the end, so
    // it must not depend on its factory by then.
    std::unique_ptr<Orvan::OrvanUtil::SettingsSubDialog> page(factory->createPage(nullptr, m_document, nullptr));
    QCOMPARE(page->settingsFlags(), 8);
    QCOMPARE(page->helpPage(), QStringLiteral("options.html"));
    auto *widget = qobject_cast<PresentationSettingsDialog *>(page->widget());
    QVERIFY(widget);
    QCOMPARE(child<QTabWidget>(widget, "tabWidget3")->currentWidget(), child<QWidget>(widget, "ideaMapTab"));
    // The page has not been shown, so isVisible() would be false for every control. isHidden()
    // tells apart the child controls that were hidden on purpose.
    QVERIFY(child<QAbstractButton>(widget, "loopCB")->isHidden());
    QVERIFY(child<QAbstractButton>(widget, "grabMouseControlCB")->isHidden());
    delete factory;
}

void tst_PresenterSettings::everyValueRoundTripsThroughTheControls()
{
    setAwayFromDefaults(style());
    // Filling the style may itself record undo steps, so the count is remembered here and compared
    // at the end instead of being expected to be zero.
    const int stepsBefore = m_document->undoStack()->count();
    auto page = makePage();
    QWidget *ui = page.get();
    QVERIFY(!child<QAbstractButton>(ui, "useFullScreenCB")->isChecked());
    QVERIFY(child<QAbstractButton>(ui, "automaticModeCB")->isChecked());
    QCOMPARE(child<QSpinBox>(ui, "waitOnIdeaSpinBox")->value(), 12);
    QCOMPARE(child<QSpinBox>(ui, "highlightCurrentIdeaLineWidthSpinBox")->value(), 7);
    QVERIFY(child<QAbstractButton>(ui, "controlPanelBottomRightRB")->isChecked());
    QVERIFY(child<QAbstractButton>(ui, "splitTextOverMapRB")->isChecked());
    QVERIFY(child<QAbstractButton>(ui, "hugeRadioButton")->isChecked());
    // Full screen is off, which disables the panel position group. The chosen position is still
    // shown in it and still written out below.
    QVERIFY(!child<QWidget>(ui, "controlPanelGB")->isEnabled());

    // A fresh document style takes every value from the page.
    page->applyToDocumentSettings(nullptr);
    // Built from null arguments, so it has no document behind it. The call with null just before
    // must simply be accepted.
    Orvan::Document::DocumentSettings exported(nullptr, nullptr, nullptr);
    page->applyToDocumentSettings(&exported);
    const PresentationStyle *out = exported.presentationStyle();
    QCOMPARE(out->presentationUseFullScreen(), false);
    QCOMPARE(out->presentationFitMapIntoWindow(), false);
    QCOMPARE(out->presentationUseRotation(), false);
    QCOMPARE(out->presentationAnimateRotation(), false);
    QCOMPARE(out->presentationHighlightCurrentIdea(), false);
    QCOMPARE(out->presentationHighlightCurrentIdeaColor(), QColor(10, 20, 30));
    QCOMPARE(out->presentationHighlightCurrentIdeaLineWidth(), 7);
    // Comes back as true although its check box is hidden, so hidden controls or the page itself
    // carry the value.
    QCOMPARE(out->presentationGrabMouseControl(), true);
    QCOMPARE(out->presentationClickActionStyle(), 3);
    QCOMPARE(out->presentationAnimationTime(), 44);
    QCOMPARE(out->presentationAutomatic(), true);
    QCOMPARE(out->presentationLoop(), true);
    QCOMPARE(out->presentationIdeaWait(), 12);
    QCOMPARE(out->presentationActiveIdeaAngle(), 45);
    QCOMPARE(out->presentationControlPanelPosition(), int(Enums::ControlPanelBottomRight));
    QCOMPARE(out->presentationUse3DTilt(), false);
    QCOMPARE(out->presentationSplitterLayout(), int(Enums::SplitterLayoutTextOverMap));
    QCOMPARE(out->presentationIconSize(), 4);
    // Exporting leaves the document alone.
    QCOMPARE(m_document->undoStack()->count(), stepsBefore);
}

void tst_PresenterSettings::outOfRangeValuesAreClampedOrMended_data()
{
    // Each row holds three functions: one changes the style before the page is built, one looks at
    // the page, and one looks at the style after Apply.
    QTest::addColumn<StyleEdit>("edit");
    QTest::addColumn<PageCheck>("shown");
    QTest::addColumn<StyleCheck>("written");
    // 150 is above the spin box maximum, so the page shows 99 and Apply writes 99 back.
    QTest::newRow("idea wait past 99") << StyleEdit([](PresentationStyle *s) { s->setPresentationIdeaWait(150); })
                                       << PageCheck([](QWidget *ui) {
                                              return child<QSpinBox>(ui, "waitOnIdeaSpinBox")->value() == 99;
                                          })
                                       << StyleCheck([](const PresentationStyle *s) {
                                              return s->presentationIdeaWait() == 99;
                                          });
    // The lower end is clamped as well: 0 becomes 1 on the page and then in the style.
    QTest::newRow("line width 0")
        << StyleEdit([](PresentationStyle *s) { s->setPresentationHighlightCurrentIdeaLineWidth(0); })
        << PageCheck([](QWidget *ui) {
               return child<QSpinBox>(ui, "highlightCurrentIdeaLineWidthSpinBox")->value() == 1;
           })
        << StyleCheck([](const PresentationStyle *s) { return s->presentationHighlightCurrentIdeaLineWidth() == 1; });
    // A negative angle is raised by one full turn: -90 + 360 = 270. Only the written value is
    // checked, so the page check accepts anything.
    QTest::newRow("angle -90")
        << StyleEdit([](PresentationStyle *s) { s->setPresentationActiveIdeaAngle(-90); })
        << PageCheck([](QWidget *) { return true; })
        << StyleCheck([](const PresentationStyle *s) { return s->presentationActiveIdeaAngle() == 270; });
    // Exactly one turn is added, so -400 + 360 = -40 stays negative. Wrapping fully into 0 to 359
    // would give 320 and fail this row.
    QTest::newRow("angle -400 raised once")
        << StyleEdit([](PresentationStyle *s) { s->setPresentationActiveIdeaAngle(-400); })
        << PageCheck([](QWidget *) { return true; })
        << StyleCheck([](const PresentationStyle *s) { return s->presentationActiveIdeaAngle() == -40; });
    // The page offers no text-only choice for this value; it falls back to map beside text, and
    // Apply stores that fallback.
    QTest::newRow("text-only layout")
        << StyleEdit([](PresentationStyle *s) { s->setPresentationSplitterLayout(Enums::SplitterLayoutText); })
        << PageCheck([](QWidget *ui) { return child<QAbstractButton>(ui, "splitMapTextRB")->isChecked(); })
        << StyleCheck([](const PresentationStyle *s) {
               return s->presentationSplitterLayout() == Enums::SplitterLayoutMapText;
           });
    QTest::newRow("map-only layout")
        << StyleEdit([](PresentationStyle *s) { s->setPresentationSplitterLayout(Enums::SplitterLayoutMap); })
        << PageCheck([](QWidget *ui) { return child<QAbstractButton>(ui, "splitMapTextRB")->isChecked(); })
        << StyleCheck([](const PresentationStyle *s) {
               return s->presentationSplitterLayout() == Enums::SplitterLayoutMapText;
           });
    // 7 belongs to none of the size buttons. The page must leave them all unchecked and hand the 7
    // back, not replace it with a default.
    QTest::newRow("unknown icon size kept")
        << StyleEdit([](PresentationStyle *s) { s->setPresentationIconSize(7); })
        << PageCheck([](QWidget *ui) {
               // One checked button is enough to fail the row, since it would claim a size the
               // style does not have.
               for (QAbstractButton *b : {child<QAbstractButton>(ui, "tinyRadioButton"), child<QAbstractButton>(ui, "smallRadioButton"), child<QAbstractButton>(ui, "normalRadioButton"),
                                       child<QAbstractButton>(ui, "largeRadioButton"), child<QAbstractButton>(ui, "hugeRadioButton")}) {
                   if (b->isChecked())
                       return false;
               }
               return true;
           })
        << StyleCheck([](const PresentationStyle *s) { return s->presentationIconSize() == 7; });
}

void tst_PresenterSettings::outOfRangeValuesAreClampedOrMended()
{
    QFETCH(StyleEdit, edit);
    QFETCH(PageCheck, shown);
    QFETCH(StyleCheck, written);
    // The edit must come before makePage(), otherwise the page would have loaded the old value.
    edit(style());
    auto page = makePage();
    QVERIFY(shown(page.get()));
    // No control is touched before Apply, so what gets written is purely the page's own correction
    // of the loaded value.
    page->apply();
    QVERIFY(written(style()));
}

void tst_PresenterSettings::applyRecordsOneStepPerChangedValue()
{
    // Values inside the ranges: an Apply without a change records nothing.
    setAwayFromDefaults(style());
    // Removes whatever the preparation recorded, so the count after Apply belongs to the page
    // alone.
    m_document->undoStack()->clear();
    auto page = makePage();
    page->apply();
    // Apply compares before it records. An out-of-range value would spoil this check, because its
    // corrected form counts as a change.
    QCOMPARE(m_document->undoStack()->count(), 0);

    // Full screen alone, clicked as a person clicks it: one step, undone as one.
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QAbstractButton *fullScreen = child<QAbstractButton>(page.get(), "useFullScreenCB");
    page->activateWindow();
    // Clicks 8 pixels from the left edge, where the check mark sits. The middle of a wide check
    // box can lie beyond its text and miss the clickable part.
    QTest::mouseClick(fullScreen, Qt::LeftButton, {}, QPoint(8, fullScreen->height() / 2));
    QVERIFY(child<QAbstractButton>(page.get(), "useFullScreenCB")->isChecked());
    // The click changes only the page; the style follows at Apply.
    QVERIFY(!style()->presentationUseFullScreen());
    page->apply();
    // Every other value is unchanged, so the one switch gives one step.
    QCOMPARE(m_document->undoStack()->count(), 1);
    QVERIFY(style()->presentationUseFullScreen());
    m_document->undoStack()->undo();
    QVERIFY(!style()->presentationUseFullScreen());

    // A colour chosen and never applied leaves the style's colour alone.
    auto other = makePage();
    // This page is built after the undo and is given a new colour without an Apply, so the colour
    // stays in the page.
    other->setHighlightCurrentIdeaColor(Qt::red);
    QCOMPARE(style()->presentationHighlightCurrentIdeaColor(), QColor(10, 20, 30));
}

void tst_PresenterSettings::groupsFollowTheirSwitches()
{
    // Both switches are set off explicitly, so the test does not depend on the style's defaults.
    style()->setPresentationAutomatic(false);
    style()->setPresentationHighlightCurrentIdea(false);
    auto page = makePage();
    page->show();
    QWidget *ui = page.get();
    QVERIFY(!child<QWidget>(ui, "automaticParametersGroupBox")->isEnabled());
    QVERIFY(!child<QWidget>(ui, "highlightCurrentIdeaGroupBox")->isEnabled());
    // The tab must be in front first, because a control on a covered tab is not visible to receive
    // the click.
    child<QTabWidget>(ui, "tabWidget3")->setCurrentWidget(child<QWidget>(ui, "automaticTab"));
    QTest::mouseClick(child<QAbstractButton>(ui, "automaticModeCB"), Qt::LeftButton, {}, child<QAbstractButton>(ui, "automaticModeCB")->rect().center());
    // The group follows the click at once, with no Apply in between.
    QVERIFY(child<QWidget>(ui, "automaticParametersGroupBox")->isEnabled());
    // The highlight switch sits on the other tab, so the page goes back there before the next
    // click.
    child<QTabWidget>(ui, "tabWidget3")->setCurrentWidget(child<QWidget>(ui, "ideaMapTab"));
    QTest::mouseClick(child<QAbstractButton>(ui, "highlightCurrentIdeaCB"), Qt::LeftButton, {}, child<QAbstractButton>(ui, "highlightCurrentIdeaCB")->rect().center());
    QVERIFY(child<QWidget>(ui, "highlightCurrentIdeaGroupBox")->isEnabled());
}

void tst_PresenterSettings::importedSettingsReloadThePage()
{
    auto page = makePage();
    // Stands for settings read from elsewhere; it is not connected to the open document.
    Orvan::Document::DocumentSettings imported(nullptr, nullptr, nullptr);
    imported.presentationStyle()->setPresentationIdeaWait(42);
    imported.presentationStyle()->setPresentationUseFullScreen(false);
    // Loading replaces what the controls show and nothing more. The last check therefore asks only
    // that the document's wait is not 42, whatever its own value is.
    page->loadFromDocumentSettings(&imported);
    QCOMPARE(child<QSpinBox>(page.get(), "waitOnIdeaSpinBox")->value(), 42);
    QVERIFY(!child<QAbstractButton>(page.get(), "useFullScreenCB")->isChecked());
    // Nothing reached the document before Apply.
    QCOMPARE(style()->presentationIdeaWait() == 42, false);
}

// As in any test source that defines its own Q_OBJECT class, the moc output has to be included in
// the same file.
TW_TEST_MAIN(tst_PresenterSettings)
#include "tst_presentersettings.moc"
