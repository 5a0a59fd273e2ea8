/*
 * Carries whole messages between processes of one user over a Unix domain socket.
 * EditorLinkSocketPath places the socket in a private folder; LinkListener binds there and Accept
 * hands out a LinkConnection for each peer of the same user, while the other side gets its own
 * from Connect. Receive and Accept wait in WaitReadable, which a LinkWakeSignal can interrupt from
 * outside. Errors come back as errno values in lastError, where 0 together with an empty result
 * from Accept means that the wait was woken.
 */
#include "platform/LinkSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // The terminating zero needs a place too: with Linux's 108-byte sun_path the longest path is
    // 107 characters. A longer one is refused rather than cut, since a cut path would name another
    // file.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

/// The folder exists, is a real folder of this user, and nobody else may enter it.
bool FolderIsPrivate(const std::string& folder, std::string& error)
{
    struct stat info{};
    // lstat does not follow a symbolic link, so a link put in the folder's place fails the
    // directory test below.
    if (lstat(folder.c_str(), &info) != 0)
    {
        error = folder + ": " + LinkErrorText(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid())
    {
        error = folder + " is not a folder of this user";
        return false;
    }
    // The mask picks the group and other bits: 0755 leaves 055 and is tightened to 0700, while
    // 0700 leaves 0 and needs no chmod.
    if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
    {
        error = folder + " may be entered by other users";
        return false;
    }
    return true;
}

/// Polls the descriptor and the wake signal; the descriptor's events, 0 on time-out, -1 when woken or failed.
int WaitReadable(int descriptor, const LinkWakeSignal* wake, int timeoutMs, int& lastError)
{
    pollfd watched[2] = {{descriptor, POLLIN | POLLRDHUP, 0}, {wake ? wake->Descriptor() : -1, POLLIN, 0}};
    for (;;)
    {
        const int ready = poll(watched, wake ? 2 : 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
        {
            lastError = errno;
            return -1;
        }
        if (ready == 0)
            return 0;
        // The wake signal is looked at before the descriptor, so a stop request wins even when
        // messages are waiting. The zero in lastError tells the caller that this -1 is no failure.
        if (wake && (watched[1].revents & POLLIN))
        {
            lastError = 0;
            return -1;
        }
        // Besides readable data this can be POLLHUP or POLLERR, which poll reports without being
        // asked.
        return watched[0].revents;
    }
}
}

std::string LinkErrorText(int code)
{
    char buffer[256] = {};
    // The GNU strerror_r may return a text that lies outside buffer, so its return value is used
    // and not the buffer.
    return strerror_r(code, buffer, sizeof(buffer));
}

std::string EditorLinkFolder(std::string& error)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool haveRuntime = runtime && runtime[0] == '/';
    if (haveRuntime && !FolderIsPrivate(runtime, error))
        return {};
    const std::string folder =
        haveRuntime ? std::string(runtime) + "/ostrel" : "/tmp/ostrel-" + std::to_string(getuid());
    // A folder that already exists is accepted here because the check below still decides whether
    // its owner and mode will do.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = folder + ": " + LinkErrorText(errno);
        return {};
    }
    return FolderIsPrivate(folder, error) ? folder : std::string();
}

std::string EditorLinkSocketPath(const std::string& pipeName, std::string& error)
{
    const std::string folder = EditorLinkFolder(error);
    if (folder.empty())
        return {};
    // Keeps what follows the last separator of either kind, so a Windows pipe name such as
    // \\.\pipe\link becomes the file name link.
    const std::size_t slash = pipeName.find_last_of("\\/");
    return folder + "/" + (slash == std::string::npos ? pipeName : pipeName.substr(slash + 1));
}

LinkWakeSignal::LinkWakeSignal()
{
    int ends[2] = {-1, -1};
    // Non-blocking, so that Raise cannot hang on a full pipe. On failure both ends stay -1, which
    // Raise and the destructor test for.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0)
    {
        readEnd = ends[0];
        writeEnd = ends[1];
    }
}

LinkWakeSignal::~LinkWakeSignal()
{
    if (readEnd >= 0)
        close(readEnd);
    if (writeEnd >= 0)
        close(writeEnd);
}

void LinkWakeSignal::Raise()
{
    // The byte is never read, so the read end stays readable and every later wait returns at once.
    const char byte = 1;
    // EAGAIN means the pipe is full and therefore readable already, so the signal stands and
    // nothing is reported.
    if (writeEnd >= 0 && write(writeEnd, &byte, 1) < 0 && errno != EAGAIN)
        std::perror("editor link wake");
}

LinkConnection::~LinkConnection()
{
    Close();
}

LinkConnection::LinkConnection(LinkConnection&& other) noexcept : descriptor(other.descriptor)
{
    // Ownership moves with the number; without this both objects would close the same descriptor.
    other.descriptor = -1;
}

LinkConnection& LinkConnection::operator=(LinkConnection&& other) noexcept
{
    if (this != &other)
    {
        Close();
        descriptor = other.descriptor;
        other.descriptor = -1;
    }
    return *this;
}

LinkConnection LinkConnection::Connect(const std::string& path, int& lastError)
{
    sockaddr_un address{};
    if (!FillAddress(path, address))
    {
        lastError = ENAMETOOLONG;
        return {};
    }
    // SOCK_SEQPACKET keeps message borders, so one Send arrives as one Receive without a length
    // header.
    const int descriptor = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
    {
        lastError = errno;
        return {};
    }
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        lastError = errno;
        // errno is saved first because close may change it.
        close(descriptor);
        return {};
    }
    lastError = 0;
    return LinkConnection(descriptor);
}

bool LinkConnection::Send(const std::string& bytes, int& lastError)
{
    if (descriptor < 0)
    {
        lastError = EBADF;
        return false;
    }
    ssize_t written = -1;
    // MSG_NOSIGNAL turns a write to a vanished peer into an EPIPE error instead of a SIGPIPE,
    // which would end the process by default.
    do
        written = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    while (written < 0 && errno == EINTR);
    if (written < 0)
    {
        lastError = errno;
        return false;
    }
    lastError = 0;
    return static_cast<std::size_t>(written) == bytes.size();
}

LinkReceiveStatus LinkConnection::Receive(std::string& message, std::size_t capacity, const LinkWakeSignal* wake,
                                          int timeoutMs, int& lastError)
{
    message.clear();
    if (descriptor < 0)
    {
        lastError = EBADF;
        return LinkReceiveStatus::Failed;
    }
    const int events = WaitReadable(descriptor, wake, timeoutMs, lastError);
    if (events < 0)
        return lastError == 0 ? LinkReceiveStatus::Woken : LinkReceiveStatus::Failed;
    if (events == 0)
    {
        lastError = ETIMEDOUT;
        return LinkReceiveStatus::Failed;
    }
    // The string serves as the receive buffer at full capacity and is cut to the received length
    // afterwards.
    message.resize(capacity);
    iovec part{message.data(), capacity};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    ssize_t received = -1;
    do
        received = recvmsg(descriptor, &header, MSG_DONTWAIT);
    while (received < 0 && errno == EINTR);
    if (received < 0)
    {
        lastError = errno;
        message.clear();
        // These codes mean that the peer is gone, which callers can tell apart from a real failure
        // by the status.
        const bool gone = errno == ECONNRESET || errno == ENOTCONN || errno == EPIPE;
        return gone ? LinkReceiveStatus::Disconnected : LinkReceiveStatus::Failed;
    }
    message.resize(static_cast<std::size_t>(received));
    lastError = 0;
    // A zero-length read is the end of the stream when the peer has hung up, else an empty message.
    if (received == 0 && (events & (POLLHUP | POLLRDHUP | POLLERR)))
        return LinkReceiveStatus::Disconnected;
    if (header.msg_flags & MSG_TRUNC)
    {
        // The rest of a message that did not fit is dropped by the socket: nothing of it is read as the next one.
        message.clear();
        lastError = EMSGSIZE;
        return LinkReceiveStatus::TooLong;
    }
    return LinkReceiveStatus::Message;
}

// Gives the next message's full length and leaves it queued: MSG_TRUNC reports the real size
// despite the zero-byte buffer, and MSG_PEEK keeps the message for Receive. A time-out or an error
// gives -1.
long LinkConnection::PeekSize(int timeoutMs)
{
    int lastError = 0;
    if (descriptor < 0 || WaitReadable(descriptor, nullptr, timeoutMs, lastError) <= 0)
        return -1;
    char none = 0;
    ssize_t size = -1;
    do
        size = recv(descriptor, &none, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    while (size < 0 && errno == EINTR);
    return size;
}

void LinkConnection::SetSendTimeout(int milliseconds)
{
    if (descriptor < 0)
        return;
    // Splits into seconds and microseconds: 1500 ms becomes 1 s and 500000 us. Zero means no limit
    // to the socket.
    timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

void LinkConnection::SetSendBuffer(int bytes)
{
    if (descriptor >= 0)
        setsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof(bytes));
}

void LinkConnection::Close()
{
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

LinkListener::~LinkListener()
{
    Close();
}

bool LinkListener::Listen(const std::string& socketPath, int& lastError)
{
    StopListening();
    sockaddr_un address{};
    if (!FillAddress(socketPath, address))
    {
        lastError = ENAMETOOLONG;
        return false;
    }
    struct stat info{};
    // bind fails when the file already exists, so a leftover has to go first.
    if (lstat(socketPath.c_str(), &info) == 0)
    {
        // A socket left by an engine that ended without tidying up is replaced; any other file is not ours to remove.
        if (!S_ISSOCK(info.st_mode))
        {
            lastError = EEXIST;
            return false;
        }
        unlink(socketPath.c_str());
    }
    descriptor = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (descriptor < 0 || bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(descriptor, 4) != 0)
    {
        // Taken before StopListening, whose close could overwrite errno.
        lastError = errno;
        StopListening();
        return false;
    }
    // Stored after success, so that Close does not delete a file that this listener failed to
    // bind.
    path = socketPath;
    lastError = 0;
    return true;
}

LinkConnection LinkListener::Accept(const LinkWakeSignal* wake, int& lastError)
{
    while (descriptor >= 0)
    {
        // No time limit: the wait ends with a connection, the wake signal or an error.
        const int events = WaitReadable(descriptor, wake, -1, lastError);
        if (events < 0)
            return {};
        const int client = accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
        {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            lastError = errno;
            return {};
        }
        ucred peer{};
        socklen_t size = sizeof(peer);
        // The kernel supplies the peer's user id, so the peer cannot misstate it. A stranger is
        // dropped and the loop waits for the next connection.
        if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid())
        {
            std::printf("Editor link: a connection of user %u was refused\n", static_cast<unsigned>(peer.uid));
            close(client);
            continue;
        }
        lastError = 0;
        return LinkConnection(client);
    }
    lastError = EBADF;
    return {};
}

void LinkListener::StopListening()
{
    // Leaves path and the socket file alone; Close removes them.
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

void LinkListener::Close()
{
    StopListening();
    // Clearing the path afterwards makes a second Close harmless to a socket that someone else has
    // since bound there.
    if (!path.empty())
        unlink(path.c_str());
    path.clear();
}
