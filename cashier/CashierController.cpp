#include "cashier/CashierController.h"

#include "engine/core/Strings.h"

CashierController::CashierController(QObject* parent) : BaseController(parent) {}

QWidget* CashierController::loadView()
{
    return placeholderView([] { return String::clean(QStringLiteral("LABEL.CASHIER")); });
}
