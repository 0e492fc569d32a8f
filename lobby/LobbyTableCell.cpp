#include "lobby/LobbyTableCell.h"

#include "lobby/LobbyCellContentView.h"

LobbyTableCell::LobbyTableCell(QWidget* parent)
    : BaseTableCell(parent), container_(BaseView::make<LobbyCellContentView>())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The content view fills the row with an opaque colour: a row that moves in the list (a live
    // update, a scroll) is copied where it goes instead of being painted again.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LobbyTableCell::setupView()
{
    container_->setParent(this);
    container_->setGeometry(rect());
}

void LobbyTableCell::resizeEvent(QResizeEvent* event)
{
    BaseTableCell::resizeEvent(event);
    container_->setGeometry(rect());
}

void LobbyTableCell::setData(const std::shared_ptr<LobbyTable>& data)
{
    data_ = data;
    container_->setData(data);
}
