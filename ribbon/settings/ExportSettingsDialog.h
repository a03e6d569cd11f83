#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QCheckBox;
class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Orvan {
namespace Document {
class DocumentSettings;
}

namespace SettingsUI {

// Writes the chosen styles of the source record to a style file, together with the title,
// description and preview picture edited here, which the source takes over on saving. The
// source must outlive the dialog.
class ExportSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    ExportSettingsDialog(Document::DocumentSettings *source, QWidget *parent, bool modal);
    ~ExportSettingsDialog() override;

    QLineEdit *titleEdit() const { return m_title; }
    QPlainTextEdit *descriptionEdit() const { return m_description; }
    QLabel *pictureLabel() const { return m_picture; }
    QList<QCheckBox *> styleBoxes() const { return m_boxes; }
    QPushButton *saveButton() const { return m_save; }

    // Writes the source's styles of the mask to the file, taking the title, description and
    // picture from the dialog first; a name without a suffix gets ".style". Answers the
    // name written, empty when writing failed (with the file and the reason in *failure).
    QString writeStyleFile(const QString &fileName, int mask, QString *failure = nullptr);

signals:
    void dialogCompleted();
    void fileWriteSuccess(const QString &fileName, const QString &title);

public slots:
    void saveStyles();
    void closeClicked();
    void pasteImageClicked();
    void clearImageClicked();

private:
    void showPicture(const QImage &image);

    QPointer<Document::DocumentSettings> m_source;
    int m_savedBits = 0;
    QLineEdit *m_title = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLabel *m_picture = nullptr;
    QList<QCheckBox *> m_boxes;
    QPushButton *m_save = nullptr;
};

} // namespace SettingsUI
} // namespace Orvan
