#pragma once

#include "widgets/popups/QivPopup.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class QListWidget;

// The hand-history popup (234 x 400) over the lobby: made once by the application delegate,
// shown and hidden from the lobby header. While shown it fills its list from the hand records
// of handHistoryReceived.
class HandHistoryView : public QivPopup {
    Q_OBJECT
public:
    explicit HandHistoryView(const QSizeF& size = QSizeF(234, 400));

    void show(QWidget* view) override;
    using QivPopup::show;

    // Event 30: a list of hand records (string-keyed maps).
    void loadHistoryWithNotification(const Notification& notification);
    int handCount() const { return hands_.size(); }

protected:
    void setupView() override;

private:
    QList<QVariantMap> hands_;
    QLabel* titleLabel_ = nullptr;
    QListWidget* list_ = nullptr;
};
