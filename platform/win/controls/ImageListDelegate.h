// Shows the cell of an image list beside the text of the first column: the
// item keeps the cell's index and the delegate looks the cell up each time
// it paints, so cells added to the list later (or a list that goes) show at
// once.
#pragma once

#include <functional>

#include <QStyledItemDelegate>

#include "CImageList.h"

class ImageListDelegate : public QStyledItemDelegate {
public:
    // `list` gives the list to show; `imageRole` the item role holding the index.
    ImageListDelegate(std::function<HIMAGELIST()> list, int imageRole, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<HIMAGELIST()> m_list;
    int m_imageRole;
};
