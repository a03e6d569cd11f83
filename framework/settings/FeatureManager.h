#pragma once

#include "core/Singleton.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/Features.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>

class QSettings;

namespace Orvan {
namespace FeatureMan {

// The process-wide feature switches and the appearance defaults handed to the
// document styles at start-up. Created once by create(), never changed after.
class FeatureManager : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    ~FeatureManager() override;

    // Builds the switch set once the settings stores exist; later calls do nothing.
    static void create();
    // Null (with a warning) before create().
    static FeatureManager *instance();

    static bool isEnabled(int id);
    static bool isNodeTypeEnabled(int kind);
    static QList<int> enabledNodeTypes();

    // Without a FeatureManager these answer the built-in defaults.
    static QString defaultShapeName();
    static QColor defaultIdeaFillColor();
    static QColor defaultCanvasColor();
    static QList<QColor> paletteColors();
    static QFont defaultFont();

    void shutdown() override;

private:
    FeatureManager();
    // The user store may be null: then the fixed set stands.
    void initialise(QSettings *userStore);

    static FeatureManager *s_instance;

    Features m_features;
    QList<int> m_nodeTypes;
    QString m_defaultShapeName;
    QColor m_defaultIdeaFillColor;
    QList<QColor> m_paletteColors;
    QColor m_defaultCanvasColor;
    QFont m_defaultFont;
};

} // namespace FeatureMan
} // namespace Orvan
