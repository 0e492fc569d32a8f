#pragma once

#include <QString>

// Small checks the screens share.
namespace Utils {

// Whether the text looks like an e-mail address: one "@" with something before it and a dotted
// domain after it, no blanks, at most 254 characters. The room decides whether it is an account's.
bool validateEmail(const QString& text);

} // namespace Utils
