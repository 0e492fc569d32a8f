#include "cashier/RakeBackDialogueView.h"

#include "engine/core/Strings.h"

#include <QLabel>
#include <QVBoxLayout>

RakeBackDialogueView::RakeBackDialogueView(const QSizeF& size) : QivPopup(size) {}

void RakeBackDialogueView::setupView()
{
    QivPopup::setupView();
    auto* layout = new QVBoxLayout(containerView());
    layout->setContentsMargins(12, 12, 12, 12);
    titleLabel_ = new QLabel(containerView());
    titleLabel_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    emptyLabel_ = new QLabel(containerView());
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(titleLabel_);
    layout->addWidget(emptyLabel_, 1);
    refreshContent();
}

QString RakeBackDialogueView::titleText() const { return type == 1 ? String::tickets() : String::bonus(); }

void RakeBackDialogueView::refreshContent()
{
    if (!titleLabel_)
        return;
    titleLabel_->setText(titleText());
    emptyLabel_->setText(type == 1 ? String::youHaveNoTickets() : String::noRakebackAvaliable());
}
