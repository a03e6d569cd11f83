#pragma once

#include <QColor>
#include <QIcon>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPixmap;
class QScrollBar;
class QToolButton;

namespace Orvan {
namespace RibbonKit {

class RibbonGalleryGroup;

// One picture of a gallery group, with its caption, tool tip and data of the caller's.
class RibbonGalleryItem
{
public:
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    // The tool tip; the caption when none is set.
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    QVariant data(int role = Qt::UserRole) const { return m_data.value(role); }
    void setData(int role, const QVariant &value);

    // The item's position in its group.
    int index() const;
    RibbonGalleryGroup *galleryGroup() const { return m_group; }

    RibbonGalleryItem(const RibbonGalleryItem &) = delete;
    RibbonGalleryItem &operator=(const RibbonGalleryItem &) = delete;

private:
    friend class RibbonGalleryGroup;
    explicit RibbonGalleryItem(RibbonGalleryGroup *group);
    void changed();

    RibbonGalleryGroup *m_group;
    QString m_caption;
    QIcon m_icon;
    QString m_toolTip;
    QMap<int, QVariant> m_data;
};

// The items of one or more galleries, all of one size: two galleries showing one group (the
// one in the ribbon and the larger one in its pop-up) show the same items.
class RibbonGalleryGroup : public QObject
{
    Q_OBJECT
public:
    explicit RibbonGalleryGroup(QObject *parent = nullptr);
    ~RibbonGalleryGroup() override;

    // The size of every item's cell.
    QSize size() const { return m_size; }
    void setSize(const QSize &size);

    // An item showing the pixmap; pixels of the transparent colour, when one is given, become
    // transparent.
    RibbonGalleryItem *addItem(const QString &caption, const QPixmap &pixmap,
                               const QColor &transparentColor = QColor());
    int itemCount() const { return int(m_items.size()); }
    RibbonGalleryItem *item(int index) const;
    int indexOf(const RibbonGalleryItem *item) const;
    void removeItem(int index);
    void clear();

signals:
    // Items came, went or changed, or the size changed.
    void changed();

private:
    friend class RibbonGalleryItem;

    QSize m_size;
    std::vector<std::unique_ptr<RibbonGalleryItem>> m_items;
};

// A grid of the items of a gallery group. With a pop-up menu set it is the in-ribbon gallery:
// one row at a time, with buttons to scroll up and down and to open the pop-up. Without one it
// is a list that scrolls with a scroll bar, as in the pop-up itself.
class RibbonGallery : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonGallery(QWidget *parent = nullptr);
    ~RibbonGallery() override;

    RibbonGalleryGroup *galleryGroup() const { return m_group; }
    void setGalleryGroup(RibbonGalleryGroup *group);

    bool isBorderVisible() const { return m_borderVisible; }
    void setBorderVisible(bool visible);
    // A transparent gallery draws no background of its own.
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // The highlighted item; -1 for none.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    RibbonGalleryItem *currentItem() const;

    // Items per row; 0 fits as many as the width takes.
    int columnCount() const { return m_columnCount; }
    void setColumnCount(int columns);
    // The width that shows the given number of items per row.
    int widthForColumns(int columns) const;

    // Makes this the in-ribbon gallery, whose third button opens the menu under it. Returns
    // that button's action, whose text the caller sets.
    QAction *setPopupMenu(QMenu *menu);
    QMenu *popupMenu() const;
    QAction *popupAction() const { return m_popupAction; }

    // The first row shown.
    int firstVisibleRow() const { return m_firstRow; }
    void scrollToRow(int row);

    // The item at a point of the widget, or -1.
    int indexAt(const QPoint &point) const;
    QRect itemRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void showPopup();

signals:
    // The user pressed an item (mouse or Return). Spelt in full, so that queued connections
    // and signal spies know the type.
    void itemPressed(Orvan::RibbonKit::RibbonGalleryItem *item);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool inRibbon() const;
    QRect itemsRect() const;
    int columns() const;
    int rowCount() const;
    int visibleRows() const;
    int maxFirstRow() const;
    void pressItem(int index);
    void ensureVisible(int index);
    void groupChanged();
    void updateControls();

    QPointer<RibbonGalleryGroup> m_group;
    bool m_borderVisible = true;
    bool m_transparent = false;
    int m_current = -1;
    int m_hover = -1;
    int m_focusItem = -1;
    int m_firstRow = 0;
    int m_columnCount = 0;
    QPointer<QMenu> m_popupMenu;
    QAction *m_popupAction;
    QToolButton *m_upButton;
    QToolButton *m_downButton;
    QToolButton *m_moreButton;
    QScrollBar *m_scrollBar;
};

} // namespace RibbonKit
} // namespace Orvan

Q_DECLARE_METATYPE(Orvan::RibbonKit::RibbonGalleryItem *)
