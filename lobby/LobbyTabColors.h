#pragma once

#include <QColor>

// Title colours of the main window's header tabs, shared by the tab items and the header's hover.
QColor selectedTabTitleColor();
QColor unselectedTabTitleColor();
