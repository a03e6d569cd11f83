#pragma once

#include <QString>

class QCheckBox;
class QUrl;
class QWidget;

namespace Orvan {
namespace OrvanUtil {

// What the link editors show after a URL's scheme: host, port, path, query and fragment.
QString linkRemainderText(const QUrl &url);

// Where browsing for a file starts: the default folder for an empty name, the document's
// folder for a relative one (the name itself without a document), the name's own folder
// for an absolute one.
QString linkBrowseStartFolder(const QString &fileName, const QString &defaultFolder,
                              const QString &documentFileName);

// The program's open- and save-file questions as the link editors ask them; null when
// the user chose nothing.
QString askLinkOpenFileName(QWidget *parent, const QString &folder);
QString askLinkSaveFileName(QWidget *parent, const QString &proposedName);

// Other-URL texts that carry no target at all show as an empty field.
QString otherLinkFieldText(const QUrl &url);

// Offers to load the named file into the document once the editor's "contains the file" box
// is checked. A missing or irregular file is reported and the box unchecked; otherwise Yes
// calls the editor's doLoadFile(QVariant) with the file's info and No its dontLoadFile().
void offerToContainLinkedFile(QWidget *editor, QCheckBox *containedBox, const QString &fileName);

} // namespace OrvanUtil
} // namespace Orvan
