#include "notice.h"
#include "notice_server.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

// A Unix socket of our own rather than QLocalServer: the channel carries one short frame per
// connection, and Qt Network's socket classes would keep about 0.5 MB of its code resident in a
// program that uses nothing else of it. The socket sits where QLocalServer puts a socket of
// that name (the temporary folder), so a QLocalSocket reaches it too.

namespace r8 {

namespace {

// A sender that neither finishes nor closes is dropped after this long.
constexpr int connectionTimeoutMs = 5000;

// Null where the path does not fit a socket address.
std::optional<sockaddr_un> addressOf(const QByteArray& path)
{
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return address;
}

std::optional<sockaddr_un> socketAddress(const QString& name)
{
    return addressOf(QFile::encodeName(QDir(QDir::tempPath()).filePath(name)));
}

int connectedSocket(const sockaddr_un& address, int timeoutMs)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Bounds a connect to a full backlog and a send to a receiver that stopped reading.
    const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One sender's connection: its bytes until it closes, then the frame is decoded.
class Connection : public QObject {
public:
    using Finished = std::function<void(const QByteArray& frame)>;

    Connection(int fd, Finished finished, QObject* parent)
        : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read),
          finished_(std::move(finished))
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { readAvailable(); });
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { end(); });
        timer_.start(connectionTimeoutMs);
    }
    ~Connection() override { ::close(fd_); }

private:
    void readAvailable()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0) {
                frame_.append(chunk, n);
                if (frame_.size() > maxNoticeFrame)
                    return end(); // more than a notice may hold
            } else if (n == 0) {
                finished_(frame_);
                return end();
            } else if (errno != EINTR) {
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    end();
                return;
            }
        }
    }

    // Deleted from the event loop: this may run inside the notifier's own signal.
    void end()
    {
        notifier_.setEnabled(false);
        timer_.stop();
        deleteLater();
    }

    int fd_;
    QSocketNotifier notifier_;
    QTimer timer_;
    QByteArray frame_;
    Finished finished_;
};

} // namespace

class NoticeServer::Channel {
public:
    explicit Channel(NoticeServer& owner) : owner_(owner) {}

    ~Channel()
    {
        if (listener_ < 0)
            return;
        delete notifier_; // before the socket it watches
        ::close(listener_);
        ::unlink(path_.constData());
    }

    bool listen(const QString& name)
    {
        const std::optional<sockaddr_un> address = socketAddress(name);
        if (!address) {
            error_ = QStringLiteral("the socket's path is too long");
            return false;
        }
        // Another running instance keeps its name. A file left behind by an instance that
        // ended without cleaning up has nobody listening, and is replaced.
        if (const int probe = connectedSocket(*address, 500); probe >= 0) {
            ::close(probe);
            error_ = QStringLiteral("the name is held by another running instance");
            return false;
        }
        path_ = address->sun_path;
        listener_ = bindInPrivateFolder();
        if (listener_ < 0)
            return false;
        notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, &connections_);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { accept(); });
        return true;
    }

    QString errorString() const { return error_; }

private:
    // Bound and made the user's own inside a folder only the user can enter, then moved to its
    // name: nobody else can connect in between, and a leftover file is replaced in one step.
    int bindInPrivateFolder()
    {
        QByteArray folder = path_ + ".XXXXXX";
        if (!::mkdtemp(folder.data())) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        const QByteArray staged = folder + "/s";
        const std::optional<sockaddr_un> address = addressOf(staged);
        int fd = -1;
        if (!address) {
            error_ = QStringLiteral("the socket's path is too long");
        } else {
            fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const bool ready =
                fd >= 0 &&
                ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
                ::chmod(staged.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, 16) == 0 &&
                ::rename(staged.constData(), path_.constData()) == 0;
            if (!ready) {
                error_ = QString::fromLocal8Bit(std::strerror(errno));
                if (fd >= 0)
                    ::close(fd);
                fd = -1;
                ::unlink(staged.constData());
            }
        }
        ::rmdir(folder.constData());
        return fd;
    }

    void accept()
    {
        for (;;) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR)
                    continue;
                return; // none left (or none to take now)
            }
            QPointer<NoticeServer> owner(&owner_);
            new Connection(
                fd,
                [owner](const QByteArray& frame) {
                    const auto text = decodeNoticeFrame(frame);
                    // Delivered from the event loop, after this connection is done with.
                    if (text && owner)
                        QMetaObject::invokeMethod(
                            owner,
                            [owner, t = *text] {
                                if (owner)
                                    owner->deliver(t);
                            },
                            Qt::QueuedConnection);
                },
                &connections_);
        }
    }

    NoticeServer& owner_;
    QObject connections_; // owns the notifier and the open connections
    QSocketNotifier* notifier_ = nullptr;
    QByteArray path_;
    int listener_ = -1;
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
    const std::optional<sockaddr_un> address = socketAddress(noticeSocketName(windowTitle));
    if (!address)
        return false;
    const int fd = connectedSocket(*address, 1000);
    if (fd < 0)
        return false;
    bool sent = true;
    for (qsizetype done = 0; sent && done < frame.size();) {
        // No SIGPIPE should the receiver drop the connection.
        const ssize_t n =
            ::send(fd, frame.constData() + done, size_t(frame.size() - done), MSG_NOSIGNAL);
        if (n > 0)
            done += n;
        else if (!(n < 0 && errno == EINTR))
            sent = false;
    }
    ::close(fd);
    return sent;
}

} // namespace r8
