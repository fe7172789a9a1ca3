#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace r8 {

// Receives the notices sent to the main window and hands each valid one to the handler (the
// shell shows it in a warning box); invalid ones are dropped.
//
// Linux: a local socket named after the window title (noticeSocketName), one notice frame per
// connection. Windows: WM_COPYDATA messages to the application's windows, found by their title.
class NoticeServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& text)>;

    explicit NoticeServer(QObject* parent = nullptr);
    ~NoticeServer() override;

    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Starts receiving for a window of this title, replacing an earlier title. False when the
    // name is held by another running instance, which then receives the notices.
    bool listen(const QString& windowTitle);
    void close();
    bool isListening() const { return channel_ != nullptr; }

private:
    void deliver(const QString& text);

    class Channel;
    std::unique_ptr<Channel> channel_;
    Handler handler_;
};

// Sends a notice to the window with this title; false when no such window receives notices.
// On Windows it returns once the box is closed, as WM_COPYDATA is synchronous; on Linux
// once the notice is handed over.
bool sendNotice(const QString& windowTitle, const QString& text);

} // namespace r8
