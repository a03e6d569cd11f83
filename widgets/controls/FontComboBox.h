/*
 * Declares a tool bar widget that wraps a QFontComboBox and offers its item operations with the
 * index as the last argument. Calls go down to the inner list, and the list's signals come back up
 * through signals of the same names here. The item operations are virtual, so a subclass can
 * replace them.
 */
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFontComboBox;
class QLabel;
class QPixmap;

namespace Orvan {
namespace OrvanWidgets {

// A font-family list with a caption under it, for tool bars; the caption follows the
// program's button-label option.
class FontComboBox : public QWidget
{
    Q_OBJECT
public:
    FontComboBox(const QString &caption, int size, QWidget *parent);
    ~FontComboBox() override;

    // The list stays owned by this widget, and changes made on it directly bypass the virtual
    // methods below.
    QFontComboBox *fontComboBox() const { return m_combo; }

    virtual void insertItem(const QPixmap &pixmap, const QString &text, int index);
    virtual void insertItem(const QString &text, int index);
    virtual void insertItem(const QPixmap &pixmap, int index);
    // Like insertItem, but no signal of the inner list gets out, for instance when the first row
    // inserted into an empty list becomes current.
    virtual void insertItemSilently(const QPixmap &pixmap, const QString &text, int index);
    virtual void insertItemSilently(const QString &text, int index);
    virtual void insertItemSilently(const QPixmap &pixmap, int index);
    virtual void changeItem(const QString &text, int index);
    virtual void changeItem(const QPixmap &pixmap, int index);
    virtual void insertStringList(const QStringList &texts, int index);
    // count below 1 means up to the first null entry; null entries within count are skipped.
    virtual void insertStrList(const char *const *texts, int count, int index);
    virtual void removeItem(int index);
    virtual void setCurrentItem(int index);
    virtual void setCurrentItemSilently(int index);
    virtual void setSizeLimit(int limit);
    virtual void clear();
    virtual void setComboFont(const QFont &font);
    virtual void setDuplicatesEnabled(bool enabled);
    virtual void setAutoCompletion(bool enabled);
    virtual void setCurrentText(const QString &text);
    virtual int findText(const QString &text, bool caseSensitive) const;
    // Gives -1 when no row is current.
    virtual int currentItem() const;
    virtual QString currentText() const;
    virtual QFont comboFont() const;
    virtual int count() const;
    // An index outside the list gives an empty text.
    virtual QString text(int index) const;

signals:
    // Both overloads report a choice made by the user, even of the row that is already current; a
    // selection set by code does not raise them.
    void activated(int index);
    void activated(const QString &text);
    void currentFontChanged(const QFont &font);

public slots:
    void usesLabelsToggled(bool show);
    void setCurrentFont(const QFont &font);
    // Emits currentFontChanged with the given font; calling it directly leaves the list's
    // selection as it is.
    void handleCurrentFontChanged(const QFont &font);

private:
    // Both children are created in the constructor with this widget as parent, so Qt deletes them
    // with it.
    QFontComboBox *m_combo;
    QLabel *m_label;
};

} // namespace OrvanWidgets
} // namespace Orvan
