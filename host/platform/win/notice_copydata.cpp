/*
 * Receives notices between running instances through Windows WM_COPYDATA messages and hands the
 * accepted text to the NoticeServer's handler. listen installs a native event filter on the
 * application, and close removes it by destroying the channel. sendNotice is the sending side: it
 * finds the receiving window by its title and sends UTF-8 text tagged with noticeTag. Because
 * SendMessageW is synchronous, the receiver's handler runs while the sender stays blocked in that
 * call.
 */
#include "notice.h"
#include "notice_server.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace r8 {

// WM_COPYDATA messages sent to any window of the application. The data is read only within
// the cbData bytes that Windows copied over.
class NoticeServer::Channel : public QAbstractNativeEventFilter {
public:
    explicit Channel(NoticeServer& owner) : owner_(owner)
    {
        // Installing in the constructor makes the filter live as soon as listen creates it; listen
        // first checks that the application object exists.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Channel() override
    {
        // The server may outlive the application object, and then there is no filter list left to
        // remove from.
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override
    {
        const MSG* msg = static_cast<const MSG*>(message);
        // Notices are taken only while someone is there to show them.
        if (eventType != "windows_generic_MSG" || msg->message != WM_COPYDATA || !owner_.handler_)
            return false;
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(msg->lParam);
        if (data) {
            const auto text =
                validateNotice(data->dwData,
                               QByteArrayView(static_cast<const char*>(data->lpData),
                                              data->lpData ? qsizetype(data->cbData) : 0),
                               data->cbData);
            if (text)
                owner_.deliver(*text); // the sender waits until the box is closed
        }
        *result = 1;
        // The message counts as handled even when validateNotice rejected it or lParam was null,
        // so Qt does not pass it on.
        return true;
    }

private:
    NoticeServer& owner_;
};

NoticeServer::NoticeServer(QObject* parent) : QObject(parent) {}

NoticeServer::~NoticeServer() = default;

bool NoticeServer::listen(const QString&)
{
    // Dropping any earlier channel first means repeated listen calls never leave two filters
    // installed.
    close();
    if (!QCoreApplication::instance())
        return false;
    channel_ = std::make_unique<Channel>(*this);
    return true;
}

void NoticeServer::close()
{
    channel_.reset();
}

void NoticeServer::deliver(const QString& text)
{
    if (handler_)
        handler_(text);
}

bool sendNotice(const QString& windowTitle, const QString& text)
{
    // A null class name matches top-level windows by title alone; with no match the notice is not
    // sent.
    const HWND window = FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(windowTitle.utf16()));
    if (!window || !IsWindow(window))
        return false;
    const QByteArray utf8 = text.toUtf8(); // NUL-terminated
    // cbData counts the bytes without the terminating NUL, so "hi" travels as 2 bytes.
    COPYDATASTRUCT data{noticeTag, DWORD(utf8.size()), const_cast<char*>(utf8.constData())};
    SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    // The result of SendMessageW is ignored, so true only means that a window was found.
    return true;
}

} // namespace r8
