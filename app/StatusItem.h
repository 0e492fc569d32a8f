#pragma once

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
#include <QSystemTrayIcon>

// The client's item in the desktop's status area (the system tray) with its small menu:
// resize windows, show lobby, preferences and quit. Where the desktop has no tray the item keeps its menu
// but shows nothing; the client runs without it.
class StatusItem : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString title;
        std::function<void()> action; // empty: the entry has no action and is disabled
    };

    // Builds the menu; the item is visible in the tray when the desktop has one.
    StatusItem(const QString& title, const QList<Entry>& entries, QObject* parent = nullptr);
    ~StatusItem() override;

    QString title() const { return title_; }
    QMenu* menu() const { return menu_.get(); }
    QList<QAction*> actions() const;
    // Null when the desktop has no tray.
    QSystemTrayIcon* trayIcon() const { return tray_; }
    bool isInTray() const;

    // Takes the item out of the tray (a replaced item leaves the status area).
    void remove();

private:
    QString title_;
    std::unique_ptr<QMenu> menu_;
    QPointer<QSystemTrayIcon> tray_;
};
