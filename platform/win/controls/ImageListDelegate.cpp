/*
 * Gives first-column items an icon cut from an image list, fetching the list and the item's cell
 * index afresh for each style option and leaving the option as the base class made it when there
 * is no cell.
 */
#include "ImageListDelegate.h"

#include <QPixmap>

ImageListDelegate::ImageListDelegate(std::function<HIMAGELIST()> list, int imageRole, QObject* parent)
    : QStyledItemDelegate(parent), m_list(std::move(list)), m_imageRole(imageRole)
{
}

void ImageListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != 0)
        return;
    HIMAGELIST list = m_list();
    QVariant image = index.data(m_imageRole);
    // An item without the role must not reach toInt, which would turn the missing value into index
    // 0.
    const QImage* cell = image.isValid() ? ImageListCell(list, image.toInt()) : nullptr;
    if (!cell)
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = QIcon(QPixmap::fromImage(*cell));
    option->decorationSize = ImageListCellSize(list);
}
