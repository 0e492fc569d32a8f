#include "table/window/HandHistoryView.h"

#include "engine/core/Strings.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

HandHistoryView::HandHistoryView(const QSizeF& size) : QivPopup(size) {}

void HandHistoryView::setupView()
{
    QivPopup::setupView();
    auto* layout = new QVBoxLayout(containerView());
    layout->setContentsMargins(12, 12, 12, 12);
    titleLabel_ = new QLabel(String::handHistory(), containerView());
    titleLabel_->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    list_ = new QListWidget(containerView());
    list_->setStyleSheet(QStringLiteral("background: transparent; color: white; border: none;"));
    layout->addWidget(titleLabel_);
    layout->addWidget(list_, 1);
}

void HandHistoryView::show(QWidget* view)
{
    if (!notificationsListening.contains(NotificationNames::handHistoryReceived))
        addListener(&HandHistoryView::loadHistoryWithNotification, NotificationNames::handHistoryReceived);
    QivPopup::show(view);
}

void HandHistoryView::loadHistoryWithNotification(const Notification& notification)
{
    const auto records = notification.value<QList<QVariantMap>>();
    if (!records)
        return;
    hands_ = *records;
    if (!list_)
        return;
    list_->clear();
    for (const auto& hand : hands_) {
        const QString id = hand.value(QStringLiteral("handID"), hand.value(QStringLiteral("id"))).toString();
        list_->addItem(QStringLiteral("#") + id);
    }
}
