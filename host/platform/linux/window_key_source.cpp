#include "../input_source.h"
#include "input_capture.h"
#include "key_maps.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace r8 {

namespace {

// The keys typed while one of the utility's windows has the focus, from Qt's own key events:
// the one source that hears native Wayland windows (this one included). On X11 the global
// capture reports the same keys too; the capture's key states let only the first report pass.
class WindowKeySource final : public QObject, public InputSource {
public:
    explicit WindowKeySource(InputCapture& sink) : sink_(sink)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WindowKeySource() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // X11 and Wayland both give the evdev code + 8 as the native scan code.
            if (!key->isAutoRepeat() && key->nativeScanCode() >= 8)
                sink_.keyEvent(keys::usbForLinuxKey(key->nativeScanCode() - 8),
                               type == QEvent::KeyPress);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    InputCapture& sink_;
};

} // namespace

std::unique_ptr<InputSource> startWindowKeySource(InputCapture& sink)
{
    if (!QCoreApplication::instance())
        return nullptr;
    return std::make_unique<WindowKeySource>(sink);
}

} // namespace r8
