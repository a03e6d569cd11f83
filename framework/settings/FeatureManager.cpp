/*
 * Decides at start-up which features are on, and holds the default look of ideas and canvas.
 * create() makes the one instance and fills its switches in layers: all on, then the fixed list
 * off, then the user's enabled and disabled keys. The static queries read that instance
 * afterwards. Before it exists, switches and idea kinds read as off, while the appearance queries
 * answer the built-in values.
 */
#include "framework/settings/FeatureManager.h"

#include "core/Settings.h"
#include "framework/FrameworkLogging.h"

#include <QSettings>

namespace Orvan {
namespace FeatureMan {

namespace {

// Appearance alternatives, behaviours and internal switches this program leaves off.
const int featuresOff[] = {
    LargeButtons, KidsStyle, CalmBlueStyle, PinkSkyStyle, AutoArrangeDockWidgets,
    DefaultLocalizationENGB, ButtonSize16Only, ButtonSize24Only, ButtonSize32Only,
    ButtonSize48Only, ButtonSize64Only, Buttons2013, Buttons2015, Buttons2018,
    GettingStartedToolBar, RibbonOptional,
    PhraseBankViewerInitiallyHidden, IdeaTitleAlwaysUnderneath, AlwaysDropImagesAsTextIntoMap,
    AlwaysDropImagesAsEmbeddedIntoText, HelpShowTipsAtStartup, LoadStartupFile,
    LoadGettingStartedPage,
    RemoteControlMaster, RemoteControlSlave, AccessControl, SaveFeatureMatrix, GLView,
    AnyFeatures,
};

// Idea kinds that may be created: bibliography, reference, table, list of tables,
// image, list of images, table of contents, text, hyperlink.
const QList<int> creatableNodeTypes = {8, 16, 32, 64, 128, 256, 4, 1, 2};

// Split at the semicolons into eleven colours; the first, #fd8a5e, is red 253, green 138, blue 94.
const char paletteText[] =
    "#fd8a5e;#dda0dd;#62c1f8;#aef78e;#ff598f;#00d084;#fe6f76;#f0e68c;#ffc0cb;#cd69bb;#c6c694";

const QLatin1String enabledFeaturesKey("EnabledFeatures");
const QLatin1String disabledFeaturesKey("DisabledFeatures");

void warnMissing()
{
    qCWarning(lcFramework, "Fatal error: No FeatureManager found");
}

QList<QColor> builtInPalette()
{
    QList<QColor> colours;
    const QStringList names = QString::fromLatin1(paletteText).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &name : names)
        colours.append(QColor(name));
    return colours;
}

} // namespace

FeatureManager *FeatureManager::s_instance = nullptr;

// These defaults are repeated in the static getters below for the time without an instance, so a
// change here has to be made there too.
FeatureManager::FeatureManager()
    : m_defaultShapeName(QStringLiteral("circle"))
    , m_defaultIdeaFillColor(255, 0, 255)
    , m_defaultCanvasColor(Qt::white)
    , m_defaultFont(QStringLiteral("Arial"), 12)
{
}

FeatureManager::~FeatureManager()
{
    // Clearing the pointer sends later static calls to their fallbacks instead of a destroyed
    // object.
    if (s_instance == this)
        s_instance = nullptr;
}

void FeatureManager::create()
{
    if (s_instance)
        return;
    s_instance = new FeatureManager;
    s_instance->initialise(Orvan::Util::Settings::userSettings());
}

void FeatureManager::initialise(QSettings *userStore)
{
    // Headings and unused ids are left out, so their bits stay off.
    for (int id = 0; id < Features::BitCount; ++id) {
        if (Features::hasSwitch(id))
            m_features.setBit(id, true);
    }
    // Runs after the loop above, which would otherwise turn these on again, and before the user's
    // keys, which may enable them.
    for (int id : featuresOff)
        m_features.setBit(id, false);

    // Tested once, before the keys are applied, so a user key that changes this switch doesn't
    // affect whether the keys are read.
    if (userStore && m_features.testBit(GetFeaturesFromSettings)) {
        // The two keys use different separators; a key named in both ends up off.
        const QStringList enabled = userStore->value(enabledFeaturesKey).toString()
                                        .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "GLView;AccessControl" turns on two features. Keys aren't trimmed, so a space after the
        // semicolon would keep the second from matching.
        for (const QString &key : enabled)
            m_features.setByKey(key, true);
        const QStringList disabled = userStore->value(disabledFeaturesKey).toString()
                                         .split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &key : disabled)
            m_features.setByKey(key, false);
    }

    m_nodeTypes = creatableNodeTypes;
    m_paletteColors = builtInPalette();
}

FeatureManager *FeatureManager::instance()
{
    // The warning doesn't stop the call: null is still returned, and the caller has to check for
    // it.
    if (!s_instance)
        warnMissing();
    return s_instance;
}

bool FeatureManager::isEnabled(int id)
{
    if (!s_instance) {
        warnMissing();
        return false;
    }
    return s_instance->m_features.testBit(id);
}

bool FeatureManager::isNodeTypeEnabled(int kind)
{
    if (!s_instance) {
        warnMissing();
        return false;
    }
    return s_instance->m_nodeTypes.contains(kind);
}

QList<int> FeatureManager::enabledNodeTypes()
{
    // An empty list agrees with isNodeTypeEnabled, which refuses every kind without an instance,
    // but no warning is logged here.
    return s_instance ? s_instance->m_nodeTypes : QList<int>();
}

QString FeatureManager::defaultShapeName()
{
    return s_instance ? s_instance->m_defaultShapeName : QStringLiteral("circle");
}

QColor FeatureManager::defaultIdeaFillColor()
{
    return s_instance ? s_instance->m_defaultIdeaFillColor : QColor(255, 0, 255);
}

QColor FeatureManager::defaultCanvasColor()
{
    return s_instance ? s_instance->m_defaultCanvasColor : QColor(Qt::white);
}

QList<QColor> FeatureManager::paletteColors()
{
    // Without an instance the palette is parsed afresh on each call.
    return s_instance ? s_instance->m_paletteColors : builtInPalette();
}

QFont FeatureManager::defaultFont()
{
    return s_instance ? s_instance->m_defaultFont : QFont(QStringLiteral("Arial"), 12);
}

void FeatureManager::shutdown()
{
}

} // namespace FeatureMan
} // namespace Orvan
