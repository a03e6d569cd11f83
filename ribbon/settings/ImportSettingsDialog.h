#pragma once

#include <QDialog>
#include <QDomDocument>
#include <QList>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace Orvan {
namespace Document {
class DocumentSettings;
}

namespace SettingsUI {

// Shows what a style file holds (title, description, preview and its styles) and reads the
// styles the user keeps into the target record. The target is not owned: once it is gone,
// Import does nothing.
class ImportSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    ImportSettingsDialog(Document::DocumentSettings *target, const QStringList &lines, const QString &fileName,
                         QWidget *parent, bool modal);
    ~ImportSettingsDialog() override;

    // The styles the file holds.
    int stylesFound() const { return m_found; }
    QList<QCheckBox *> styleBoxes() const { return m_boxes; }
    QPushButton *importButton() const { return m_import; }

signals:
    void importSettingsDialogAccepted(int parts, Orvan::Document::DocumentSettings *settings);
    void dialogFinished();

public slots:
    void importClicked();
    void cancelClicked();

private:
    QStringList m_lines;
    QDomDocument m_document;
    QPointer<Document::DocumentSettings> m_target;
    QList<QCheckBox *> m_boxes;
    QPushButton *m_import = nullptr;
    int m_found = 0;
};

} // namespace SettingsUI
} // namespace Orvan
