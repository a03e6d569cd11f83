#pragma once

#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTreeWidgetItem>

class QTreeWidget;
class QWidget;

namespace Orvan {
namespace DocLib {
class Doc;
}
namespace DocMan {

// One entry of a document's list of embedded files and pictures: what it is, whether the
// document holds it, its size, the file it came from and its picture, and what can be done
// with it. Every action changes the document at once, as undoable steps.
class EmbeddedListViewItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT
public:
    enum Column { TitleColumn, EmbeddedColumn, FileTypeColumn, SizeColumn, FileNameColumn, ImageColumn };

    EmbeddedListViewItem(QTreeWidget *tree, const QString &title, bool embedded, int size,
                         const QString &fileType, const QString &fileName, const QImage &picture);
    ~EmbeddedListViewItem() override;

    bool isEmbedded() const { return m_embedded; }
    int size() const { return m_size; }
    QString fileName() const { return m_fileName; }
    QImage image() const { return m_image; }

    void setEmbedded(bool embedded);
    void setSize(int size);
    void setFileName(const QString &fileName);
    // Also shows the picture's byte size with its width, height and depth.
    void setImage(const QImage &picture);

    // Asks for a file and writes the picture as JPEG, PNG or BMP.
    static void saveImageAs(QWidget *parent, const QImage &picture, const QString &defaultName);

    // What an entry can do; the base can do nothing (and a load of nothing succeeds).
    virtual bool canSave() const;
    virtual void save(QWidget *parent);
    virtual bool canLoad() const;
    // False stops a Load All.
    virtual bool load(QWidget *parent, bool all);
    virtual bool canReplace() const;
    virtual void replace(QWidget *parent);
    virtual bool canClip() const;
    virtual bool canAdjust() const;
    virtual void clip();
    virtual void adjust();

    // The folder save and open dialogs start in.
    static QString startFolder();
    // The picture in a file, whatever its suffix says; null for anything but a readable
    // picture file of a sane size (a path from a document may name a pipe or a huge picture).
    static QImage readPictureFile(const QString &path);

protected:
    // Asks for a file name to save under, the overwrite and read-only questions answered; empty
    // when the user gave up.
    static QString askSaveFileName(QWidget *parent, const QString &defaultName, const QString &filter,
                                   QString *selectedFilter);
    // False when the user does not want the existing file replaced.
    static bool confirmOverwrite(QWidget *parent, const QString &path);
    // A warning that returns at once; the path is shown as it stands.
    static void warnLater(QWidget *parent, const QString &title, const QString &text);
    // A modal box carrying a path, shown as it stands; the standard button pressed, 0 when the
    // box was closed.
    static int ask(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                   QMessageBox::StandardButtons buttons, int defaultButton);

private:
    bool m_embedded = false;
    int m_size = 0;
    QString m_fileName;
    QImage m_image;
};

// Asks for a picture file to replace an entry's picture; null when cancelled or unreadable.
QImage chooseReplacementImage(QWidget *parent);

} // namespace DocMan
} // namespace Orvan
