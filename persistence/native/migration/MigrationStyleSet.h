#pragma once

#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/PresentationStyle.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "document/styles/WebExportStyle.h"

#include <QColor>
#include <QDomDocument>
#include <QDomNode>
#include <QString>

namespace Orvan {
namespace Persistence {

// What the settings variables of a 1.18 document turn into: the styles and print settings of
// 1.19, each starting at its defaults, and the map grid that moves to the canvas nodes.
struct MigrationStyleSet
{
    QDomDocument *document = nullptr;
    // The settings element of the root element, where whole styles read from a variable are
    // appended at once and the other styles at the end.
    QDomNode target;

    Document::IdeaMapStyle map;
    Document::TextViewStyle textView;
    Document::TOCStyle toc;
    Document::PresentationStyle presentation;
    Document::WebExportStyle webExport;
    Document::DocumentPrintSettings print;

    bool gridShown = false;
    int gridLineWidth = 3;
    int gridLineDistance = 100;
    QColor gridColor = QColor(Qt::lightGray);
};

// Applies the variable to the set when a row of the 1.18 settings table names it; false when
// no row does, and the variable is then kept where it is.
bool applyMigrationSetting(MigrationStyleSet &styles, const QString &name, const QString &value);

} // namespace Persistence
} // namespace Orvan
