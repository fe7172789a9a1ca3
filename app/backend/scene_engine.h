#pragma once

class QQmlEngine;

namespace r8 {

// Makes the scene's own types (module R8.Backend) known to an engine before it loads the scene.
void prepareSceneEngine(QQmlEngine& engine);

} // namespace r8
