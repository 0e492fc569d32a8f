#pragma once

#include "widgets/controllers/BaseController.h"

class SkinSettingView;

// The table-look tab of the lobby root: its view is the table-look page, on the skin's main
// background (the skin's secondary colour when it keeps the house colours).
class SkinSettingsController : public BaseController {
    Q_OBJECT
public:
    explicit SkinSettingsController(QObject* parent = nullptr);

    SkinSettingView* page();

protected:
    QWidget* loadView() override;
};
