#include "ui/resources.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initNetrelResources()
{
    Q_INIT_RESOURCE(netrel);
}

namespace netrel {

void initResources()
{
    initNetrelResources();
}

} // namespace netrel
