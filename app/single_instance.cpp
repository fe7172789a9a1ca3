/*
 * Hands the raise notice to sendNotice and returns its answer unchanged.
 */
#include "single_instance.h"

#include "notice_server.h"

bool r8::raiseRunningInstance(const QString& windowTitle)
{
    return sendNotice(windowTitle, kRaiseNotice);
}
