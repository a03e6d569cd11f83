#pragma once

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

} // namespace SettingsUI
} // namespace Orvan
