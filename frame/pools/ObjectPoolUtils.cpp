/*
 * Keeps the log include out of the pool template's header.
 */
#include "frame/pools/ObjectPoolUtils.h"

#include "platform/log/Log.h"

void LogDoubleRecycle() { engine::log::Error("ObjectPoolUtils: object recycled twice; the second time is ignored"); }
