#pragma once

#include "widgets/popups/QivAlertView.h"

#include <memory>

// Keeps the alerts of one screen alive while they are shown and lets each go when it is
// dismissed. Managers live in shared pointers (std::make_shared): alerts hold them weakly.
class AlertManager : public AlertDelegate, public std::enable_shared_from_this<AlertManager> {
public:
    QList<std::shared_ptr<QivAlertView>> alerts;

    void alertDismissed(QivAlertView* alert) override;

    // Keeps the alert, shows it over `view` and becomes its delegate.
    void present(const std::shared_ptr<QivAlertView>& alert, QWidget* view);
};
