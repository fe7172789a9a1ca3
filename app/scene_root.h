#pragma once

#include <QVariant>

class QObject;

namespace r8 {

// The back end reaches the scene only by invoking functions of its root item by name.
// Queued calls run from the event loop after the caller has returned; direct calls at once.
// A missing root or function is ignored (the scene may not have loaded).
void callSceneQueued(QObject* root, const char* function, const QVariantList& args = {});
void callSceneDirect(QObject* root, const char* function, const QVariantList& args = {});
// Calls a root function without arguments at once and returns its result as a bool; false
// when the scene has no such function.
bool askSceneDirect(QObject* root, const char* function);

} // namespace r8
