#pragma once

#include <QFont>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;
class QLabel;
class QPixmap;

namespace Orvan {
namespace OrvanWidgets {

// A drop-down list with a caption under it, for tool bars. The caption follows the program's
// button-label option. Every operation works on the inner list and does nothing (or answers
// an empty value) once that list is gone.
class ComboBox : public QWidget
{
    Q_OBJECT
public:
    ComboBox(const QString &caption, int size, QWidget *parent);
    ~ComboBox() override;

    QComboBox *comboBox() const;
    QSize minimumSizeHint() const override;

    virtual void insertItem(const QString &text, int index);
    // Pixmap items: the list gets at most the pixmap's width plus room for the arrow, and
    // shows the pixmap shrunk to the icon size.
    virtual void insertItem(const QPixmap &pixmap, int index);
    virtual void changeItem(const QPixmap &pixmap, const QVariant &data, int index);
    virtual void changeItem(const QPixmap &pixmap, const QString &text, int index);
    virtual void changeItem(const QString &text, int index);
    virtual void changeItem(const QPixmap &pixmap, int index);
    virtual void insertItem(const QPixmap &pixmap, const QString &text, const QVariant &data);
    virtual void insertItem(const QPixmap &pixmap, const QVariant &data);
    virtual void insertItem(const QString &text);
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
    virtual void setEditable(bool editable);
    virtual bool editable() const;
    virtual void setInsertionPolicy(int policy);
    virtual int findText(const QString &text, bool caseSensitive) const;
    virtual QString labelText() const;
    virtual void setModel(QAbstractItemModel *model);
    virtual void setView(QAbstractItemView *view);
    virtual int currentItem() const;
    virtual QString currentText() const;
    virtual QVariant currentData() const;
    virtual QFont comboFont() const;
    virtual int count() const;
    virtual QString text(int index) const;
    virtual QVariant itemData(int index, int role) const;

signals:
    void activated(int index);
    void activated(const QString &text);
    void currentTextEdited(const QString &text);

public slots:
    void usesLabelsToggled(bool show);

private:
    QIcon scaledIcon(const QPixmap &pixmap);

    QPointer<QComboBox> m_combo;
    QPointer<QLabel> m_label;
    bool m_showsLabel = true;
};

} // namespace OrvanWidgets
} // namespace Orvan
