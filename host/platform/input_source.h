#pragma once

#include <memory>

namespace r8 {

class InputCapture;

// A running platform capture that feeds an InputCapture; destroying it stops the capture.
class InputSource {
public:
    virtual ~InputSource() = default;
};

// Starts the platform's capture; nullptr when it cannot run here.
std::unique_ptr<InputSource> startInputSource(InputCapture& sink);
// Starts hearing the keys typed into the program's own windows; nullptr where the global
// capture already hears them all.
std::unique_ptr<InputSource> startWindowKeySource(InputCapture& sink);

} // namespace r8
