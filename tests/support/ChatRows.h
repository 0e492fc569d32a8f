#pragma once

#include "chat/ChatListView.h"

#include <QList>
#include <QRect>

#include <cmath>

namespace testsupport {

// The rows of a chat list that meet its viewport: a row is placed at its rounded top, so one
// whose top rounds to the last pixel row shows there.
inline QList<int> rowsMeetingViewport(const ChatListView* list)
{
    const double top = list->scrollY();
    const double bottom = top + list->viewport()->height();
    QList<int> rows;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->rowTop(r) + list->rowHeight(r) > top && list->rowTop(r) <= bottom - 0.5)
            rows.append(r);
    return rows;
}

// Where a row's view belongs in the viewport.
inline QRect rowFrame(const ChatListView* list, int row)
{
    return {0, int(std::lround(list->rowTop(row) - list->scrollY())), list->viewport()->width(),
            int(std::lround(list->rowHeight(row)))};
}

} // namespace testsupport
