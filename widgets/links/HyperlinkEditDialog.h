/*
 * Declares a dialog, modal unless told otherwise, for editing the link that a
 * HyperlinkEditDialogClient supplies. The controls sit in a LinkEditForm held by value, while the
 * URL, contained flag and file bytes are members of the dialog itself, apart from the client's.
 * Each link kind has its own radio slot, and the two handle slots take the same arguments as the
 * signals named for the client's notifier().
 */
#pragma once

#include "widgets/links/LinkEditForm.h"

#include <QByteArray>
#include <QDialog>
#include <QMap>
#include <QUrl>
#include <QUuid>

class QPushButton;
class QVariant;

namespace Orvan {
namespace OrvanUtil {

class HyperlinkEditDialogClient;

// The hyperlink editor as a dialog: edits a private copy of the client's link and hands
// it over only when the dialog is accepted.
class HyperlinkEditDialog : public QDialog
{
    Q_OBJECT
public:
    HyperlinkEditDialog(HyperlinkEditDialogClient *client, bool showTitle, bool containedFileControls,
                        bool ideaLinks, QWidget *parent = nullptr, bool modal = true,
                        Qt::WindowFlags flags = Qt::WindowFlags());
    ~HyperlinkEditDialog() override;

    // Throws the edits away and shows the client's link again.
    void reload();

    const LinkEditForm &form() const { return m_form; }
    QPushButton *okButton() const { return m_okPB; }
    QPushButton *cancelButton() const { return m_cancelPB; }

public slots:
    void fileTypeRBPressed();
    void webTypeRBPressed();
    void mailTypeRBPressed();
    void otherTypeRBPressed();
    void ideaTypeRBPressed();
    void browseClicked();
    void cancelClicked();
    void okClicked();
    void fileContainedClicked();
    void saveClicked();
    void handleIsLockedChanged(const QUuid &uuid, bool locked);
    void handleTitleChanged(const QString &text);
    void doLoadFile(const QVariant &fileInfo);
    void dontLoadFile();
    void onIdeaCBCurrentIndexChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateFromUrl();
    void commitUrl();
    void clearLink();
    void apply();
    bool isIdeaLink() const;
    void connectNotifier();

    // A plain pointer that does not clear itself when the client is destroyed, unlike the QPointer
    // by which the client remembers this dialog.
    HyperlinkEditDialogClient *m_client;
    LinkEditForm m_form;
    QPushButton *m_okPB = nullptr;
    QPushButton *m_cancelPB = nullptr;
    QUrl m_url;
    bool m_fileContained = false;
    QByteArray m_fileBlob;
    QMap<QUuid, QString> m_ideas;
    bool m_showTitle;
    bool m_containedFileControls;
    bool m_ideaLinks;
    // Handle of a single signal connection, kept so that this one can be cut without touching the
    // others.
    QMetaObject::Connection m_ideaChoice;
};

} // namespace OrvanUtil
} // namespace Orvan
