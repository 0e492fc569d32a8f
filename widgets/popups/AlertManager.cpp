/*
 * Presenting appends a shared pointer to the list; the dismissal callback finds it by raw address
 * and drops that reference.
 */
#include "widgets/popups/AlertManager.h"

void AlertManager::alertDismissed(QivAlertView* alert)
{
    for (qsizetype i = 0; i < alerts.size(); ++i) {
        if (alerts.at(i).get() == alert) {
            alerts.removeAt(i);
            return;
        }
    }
}

void AlertManager::present(const std::shared_ptr<QivAlertView>& alert, QWidget* view)
{
    if (!alert)
        return;
    // Presented again, an alert keeps its single entry.
    if (!alerts.contains(alert))
        alerts.append(alert);
    alert->show(view);
    alert->alertDelegate = weak_from_this();
}
