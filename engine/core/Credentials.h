#pragma once

#include <QPair>
#include <QString>

using Credentials = QPair<QString, QString>; // user name, password
