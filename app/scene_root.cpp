/*
 * Calls functions on the scene's root object through Qt's meta-object invocation, queued or
 * direct, with each argument wrapped as a QVariant. askSceneDirect reads a no-argument function's
 * result as a bool.
 */
#include "scene_root.h"

#include <QMetaObject>
#include <QObject>

namespace {

void callScene(QObject* root, const char* function, const QVariantList& args,
               Qt::ConnectionType type)
{
    if (!root) {
        return;
    }
    // Untyped QML function parameters are QVariants.
    QGenericArgument a[4];
    // At most four arguments are passed and any further ones are dropped. Unused slots stay empty
    // QGenericArguments, which invokeMethod ignores.
    for (int i = 0; i < args.size() && i < 4; ++i) {
        a[i] = Q_ARG(QVariant, args[i]);
    }
    QMetaObject::invokeMethod(root, function, type, a[0], a[1], a[2], a[3]);
}

} // namespace

void r8::callSceneQueued(QObject* root, const char* function, const QVariantList& args)
{
    callScene(root, function, args, Qt::QueuedConnection);
}

void r8::callSceneDirect(QObject* root, const char* function, const QVariantList& args)
{
    callScene(root, function, args, Qt::DirectConnection);
}

bool r8::askSceneDirect(QObject* root, const char* function)
{
    if (!root ||
        root->metaObject()->indexOfMethod(QByteArray(function).append("()").constData()) < 0) {
        return false;
    }
    QVariant answer;
    QMetaObject::invokeMethod(root, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, answer));
    // If the call does not set a value, the answer stays an invalid QVariant, which gives false.
    return answer.toBool();
}
