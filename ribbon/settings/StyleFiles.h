#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QDomDocument;
class QWidget;

namespace Orvan {
namespace Document {
class DocumentSettings;
}

namespace SettingsUI {

// Style files: a document's styles with a title, a description and a preview, moved from one
// document to another. A parent with the slots startImportingSettings(int, DocumentSettings*)
// and deleteDocumentSettings() (the settings dialog) hears what was imported and when the
// record it handed in is no longer used.

// Lets the user pick a style file and the styles to take from it into target; nothing with a
// null target.
void importStyleFile(QWidget *parent, Orvan::Document::DocumentSettings *target);
// Lets the user write the styles of source to a style file; nothing with a null source.
void openExportDialog(QWidget *parent, Orvan::Document::DocumentSettings *source);

// The folder the style-file dialogs start in: the user's styles folder when it holds
// anything, else the installed styles (import) or the user's documents folder (export); its
// sub-folder of the interface language when there is one.
QString stylesFolder(bool forImport);

// One check box per style kind a file can carry, in the dialogs' order; the kind bit is the
// box's "styleBit" property.
QList<QCheckBox *> createStyleCheckBoxes(QWidget *parent);
// The bits of the boxes that are checked and shown.
int checkedStyleBits(const QList<QCheckBox *> &boxes);

// The XML text of a style file for the styles of the mask: a bare declaration, the settings
// element and a line break.
QString styleFileText(const Orvan::Document::DocumentSettings &source, int mask);

// A style file may come from anyone: it never brings an upload password, and never moves
// where the target document uploads its web export (host, port, user, folders, method).
void dropUploadPassword(QDomDocument &document);
void keepUploadDestination(QDomDocument &document, const Orvan::Document::DocumentSettings &target);
// Only the styles the user chose change: the page set-up a file carries stays out.
void keepOnlyStyles(QDomDocument &document);

} // namespace SettingsUI
} // namespace Orvan
