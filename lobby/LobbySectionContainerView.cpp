#include "lobby/LobbySectionContainerView.h"

LobbySectionContainerView::LobbySectionContainerView(QWidget* parent) : BaseView(parent) {}

void LobbySectionContainerView::setTable(const std::shared_ptr<LobbyTable>& table)
{
    table_ = table;
    emit tableChanged();
}
