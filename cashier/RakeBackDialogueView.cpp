#include "cashier/RakeBackDialogueView.h"

#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/ViewExtensions.h"

#include <QHBoxLayout>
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
    // The title with the close button at its right; Esc closes as well.
    auto* header = new QHBoxLayout;
    header->addWidget(titleLabel_, 1);
    closeButton_ = new Button(containerView());
    closeButton_->setObjectName(QStringLiteral("bonusClose"));
    closeButton_->setBgImage(tinted(SkinImages::popupClose(), Qt::white));
    closeButton_->setTitle(QString());
    closeButton_->setFixedSize(30, 30);
    connect(closeButton_, &QAbstractButton::clicked, this, &RakeBackDialogueView::dismiss);
    header->addWidget(closeButton_);
    layout->addLayout(header);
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
