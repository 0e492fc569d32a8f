#pragma once

// The table window's prize reel (VaziZaReelView): it spins over the window for a prize draw of
// the window's table (spinPrizeReceived), and once the window is up for a draw heard before the
// window opened. The reel has no parent while hidden and is deleted with this part.

#include "engine/core/ObservableClass.h"

#include <QObject>
#include <QPointer>

class QWidget;
class VaziZaReelView;

class TablePrizeReel : public QObject, public ObservableClass {
    Q_OBJECT
public:
    TablePrizeReel(QWidget* root, int tableID, QObject* parent);
    ~TablePrizeReel() override;

    // The table whose draws the reel spins for (changes when a tournament moves the player).
    void setTableID(int tableID) { tableID_ = tableID; }
    VaziZaReelView* reel() const;

private:
    void prizeDrawn(const Notification& notification);

    QPointer<QWidget> root_;
    int tableID_;
    QPointer<VaziZaReelView> reel_;
};
