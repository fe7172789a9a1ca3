#include "notice.h"
#include "notice_server.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace r8 {

namespace {

// A sender that neither finishes nor closes is dropped after this long.
constexpr int connectionTimeoutMs = 5000;

} // namespace

class NoticeServer::Channel {
public:
    explicit Channel(NoticeServer& owner) : owner_(owner)
    {
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(&server_, &QLocalServer::newConnection, [this] { accept(); });
    }

    bool listen(const QString& name)
    {
        // Another running instance keeps its name. (Listening would silently replace its
        // socket file; a file left behind by an instance that ended without cleaning up is
        // replaced the same way, which is wanted.)
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            probe.abort();
            error_ = QStringLiteral("the name is held by another running instance");
            return false;
        }
        if (!server_.listen(name) && server_.serverError() == QAbstractSocket::AddressInUseError) {
            QLocalServer::removeServer(name);
            server_.listen(name);
        }
        error_ = server_.errorString();
        return server_.isListening();
    }

    QString errorString() const { return error_; }

private:
    // One notice per connection: the frame is complete when the sender closes. A sender that
    // sends more than a notice may hold, or takes too long, is dropped.
    void accept()
    {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            struct Pending {
                QByteArray frame;
                bool dropped = false;
            };
            auto pending = std::make_shared<Pending>();
            auto drop = [socket, pending] {
                pending->dropped = true;
                socket->abort();
            };
            auto* timer = new QTimer(socket);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, socket, drop);
            timer->start(connectionTimeoutMs);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, pending, drop] {
                if (pending->dropped)
                    return;
                pending->frame.append(socket->readAll());
                if (pending->frame.size() > maxNoticeFrame)
                    QMetaObject::invokeMethod(socket, drop, Qt::QueuedConnection);
            });
            QPointer<NoticeServer> owner(&owner_);
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, pending, owner] {
                socket->deleteLater();
                if (pending->dropped)
                    return;
                if (socket->bytesAvailable() > 0)
                    pending->frame.append(socket->readAll());
                const auto text = decodeNoticeFrame(pending->frame);
                // Delivered from the event loop, after this connection is done with.
                if (text && owner)
                    QMetaObject::invokeMethod(
                        owner,
                        [owner, t = *text] {
                            if (owner)
                                owner->deliver(t);
                        },
                        Qt::QueuedConnection);
            });
            if (socket->state() != QLocalSocket::ConnectedState)
                emit socket->disconnected(); // closed before we got to it
        }
    }

    NoticeServer& owner_;
    QLocalServer server_;
    QString error_;
};

NoticeServer::NoticeServer(QObject* parent) : QObject(parent) {}

NoticeServer::~NoticeServer() = default;

bool NoticeServer::listen(const QString& windowTitle)
{
    close();
    auto channel = std::make_unique<Channel>(*this);
    if (!channel->listen(noticeSocketName(windowTitle))) {
        qDebug() << "notices: not received for" << windowTitle << "-" << channel->errorString();
        return false;
    }
    channel_ = std::move(channel);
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
    const QByteArray frame = encodeNoticeFrame(text);
    if (frame.size() > maxNoticeFrame)
        return false;
    QLocalSocket socket;
    socket.connectToServer(noticeSocketName(windowTitle));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(frame);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(1000))
            return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace r8
