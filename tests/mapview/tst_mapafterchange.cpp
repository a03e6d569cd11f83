// The map after a change, in the real window: what it shows is what the document holds, as a
// map built afresh from the same document shows it.

#include "tests/mapview/FreshMap.h"
#include "tests/mapview/GardenMapWindow.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using TestSupport::FreshMap;
using TestSupport::GardenMapWindow;
using TestSupport::MapWindowFixture;

namespace {

// The live map against a fresh one; the pictures are saved beside the test when they differ.
QString freshDifference(GardenMapWindow &garden, const QString &stem)
{
    garden.pointerAway();
    garden.clock.run();
    FreshMap fresh(garden.map);
    const QString wrong = fresh.difference();
    return wrong.isEmpty() ? wrong : wrong + QStringLiteral(" (see %1)").arg(fresh.savePictures(stem));
}

} // namespace

class tst_MapAfterChange : public QObject
{
    Q_OBJECT
private slots:
    void layoutFromTheGalleryMovesTheIdeas_data();
    void layoutFromTheGalleryMovesTheIdeas();
};

void tst_MapAfterChange::layoutFromTheGalleryMovesTheIdeas_data()
{
    QTest::addColumn<int>("layout");
    for (int layout = Orvan::Global::Enums::SubtreeLayoutTopDown; layout <= Orvan::Global::Enums::SubtreeLayoutSandwich;
         ++layout)
        QTest::addRow("%s", qPrintable(Orvan::Global::Enums::subtreeLayoutMenuText(layout))) << layout;
}

// A map typed in with Auto-Link, its central idea given a layout from the gallery: the ideas
// glide to the places the document now holds, and the map is the one a fresh view shows.
void tst_MapAfterChange::layoutFromTheGalleryMovesTheIdeas()
{
    QFETCH(int, layout);
    MapWindowFixture fixture;
    GardenMapWindow garden;
    QVERIFY(garden.typeGarden());
    QVERIFY(garden.click(garden.idea("Garden Plan")));
    garden.pickLayout(layout);
    QVERIFY(garden.waitFor([&garden] { return garden.ideasInPlace(); }));
    const QString wrong = freshDifference(garden, QStringLiteral("layout-%1").arg(layout));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

TW_TEST_MAIN(tst_MapAfterChange)
#include "tst_mapafterchange.moc"
