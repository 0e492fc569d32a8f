#include "cashier/CashierController.h"

#include "app/ScreenPlaceholderView.h"
#include "engine/core/Strings.h"

CashierController::CashierController(QObject* parent) : BaseController(parent) {}

QWidget* CashierController::loadView()
{
    return BaseView::make<ScreenPlaceholderView>([] { return String::clean(QStringLiteral("LABEL.CASHIER")); });
}
