/*
 * Tests emptiness and length before the pattern, which is built once on the first call that gets
 * that far.
 */
#include "engine/core/Utils.h"

#include <QRegularExpression>

namespace Utils {

bool validateEmail(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return !text.isEmpty() && text.size() <= 254 && address.match(text).hasMatch();
}

} // namespace Utils
