#include "lobby/LobbyTableCell.h"

#include "lobby/LobbyCellContentView.h"

LobbyTableCell::LobbyTableCell(QWidget* parent)
    : BaseTableCell(parent), container_(BaseView::make<LobbyCellContentView>())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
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
