#include "engine/core/AppLifetime.h"

#include <algorithm>
#include <vector>

void clearWithTheApplication(QtCleanUpFunction clear)
{
    // A handful of caches, each asking on every fill: a short list is searched quickly.
    static std::vector<QtCleanUpFunction> registered;
    if (std::find(registered.cbegin(), registered.cend(), clear) != registered.cend())
        return;
    registered.push_back(clear);
    qAddPostRoutine(clear);
}
