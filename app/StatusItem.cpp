/*
 * Builds the menu from the entries first, tray or not, and then hangs it on a tray icon whose
 * picture is painted here. Taking the icon out leaves the menu and its actions usable until the
 * item itself is destroyed.
 */
#include "app/StatusItem.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {
// A tray shows icons, not titles: the item's icon is the title's first letter on a round badge.
QIcon badgeFor(const QString& title)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 30, 30));
    p.setPen(QPen(QColor(235, 235, 235), 3));
    // The 3-pixel pen straddles the circle's edge, so the ring runs from 1.5 to 62.5 and stays
    // inside the 64-pixel square.
    p.drawEllipse(QRectF(3, 3, 58, 58));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(36);
    p.setFont(f);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, title.left(1).toUpper());
    return QIcon(pixmap);
}
} // namespace

StatusItem::StatusItem(const QString& title, const QList<Entry>& entries, QObject* parent)
    : QObject(parent), title_(title), menu_(std::make_unique<QMenu>())
{
    menu_->setTitle(title);
    for (const auto& entry : entries) {
        QAction* action = menu_->addAction(entry.title);
        action->setEnabled(bool(entry.action));
        if (entry.action)
            connect(action, &QAction::triggered, this, [fn = entry.action] { fn(); });
    }
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = new QSystemTrayIcon(badgeFor(title), this);
        tray_->setToolTip(title);
        tray_->setContextMenu(menu_.get());
        // A plain click opens the menu too, as a status-area item does.
        connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger && menu_)
                menu_->popup(QCursor::pos());
        });
        tray_->show();
    }
}

// The tray icon is a child object and would outlive menu_, a member, so it is taken out while its
// menu still exists.
StatusItem::~StatusItem() { remove(); }

QList<QAction*> StatusItem::actions() const { return menu_->actions(); }

bool StatusItem::isInTray() const { return tray_ && tray_->isVisible(); }

void StatusItem::remove()
{
    // tray_ is a QPointer and turns null on the delete, so a second call does nothing.
    if (tray_) {
        tray_->hide();
        tray_->setContextMenu(nullptr);
        delete tray_;
    }
}
