#pragma once

#include <cstddef>
#include <string>

/// The folder that holds the editor link's sockets: "ostrel" under $XDG_RUNTIME_DIR (else "/tmp/ostrel-<uid>"),
/// created with mode 0700 and refused when another user owns it or others may enter it. Empty (and the reason in
/// error) when no such folder can be had.
std::string EditorLinkFolder(std::string& error);

/// The socket path of a pipe name: its last "\" part inside the link folder ("\\.\pipe\CPP_TO_CS" -> ".../CPP_TO_CS").
std::string EditorLinkSocketPath(const std::string& pipeName, std::string& error);

/// A flag that wakes every wait of the link's sockets that watches it (used to stop the receive thread).
class LinkWakeSignal
{
public:
    LinkWakeSignal();
    ~LinkWakeSignal();
    LinkWakeSignal(const LinkWakeSignal&) = delete;
    LinkWakeSignal& operator=(const LinkWakeSignal&) = delete;

    /// Wakes every present and future wait; stays set.
    void Raise();
    int Descriptor() const { return readEnd; }

private:
    int readEnd = -1;
    int writeEnd = -1;
};

/// What a receive found.
enum class LinkReceiveStatus { Message, TooLong, Disconnected, Woken, Failed };

/// One connected message socket (SOCK_SEQPACKET: one send is one message on the other side).
class LinkConnection
{
public:
    LinkConnection() = default;
    explicit LinkConnection(int descriptor) : descriptor(descriptor) {}
    ~LinkConnection();
    LinkConnection(LinkConnection&& other) noexcept;
    LinkConnection& operator=(LinkConnection&& other) noexcept;
    LinkConnection(const LinkConnection&) = delete;
    LinkConnection& operator=(const LinkConnection&) = delete;

    /// Connects to a listening socket at the path; invalid (and the errno in lastError) on failure.
    static LinkConnection Connect(const std::string& path, int& lastError);

    bool IsOpen() const { return descriptor >= 0; }
    /// Writes the bytes as one message, never raising SIGPIPE; false (and the errno in lastError) unless all were sent.
    bool Send(const std::string& bytes, int& lastError);
    /// Waits for one message of at most capacity bytes (or for the wake signal, or up to timeoutMs; -1 waits for
    /// ever). A longer message is consumed whole and reported as TooLong.
    LinkReceiveStatus Receive(std::string& message, std::size_t capacity, const LinkWakeSignal* wake, int timeoutMs,
                              int& lastError);
    /// The size of the next message without taking it; -1 when none arrives within the time or the peer left.
    long PeekSize(int timeoutMs);
    /// Limits how long a send may block when the peer does not read.
    void SetSendTimeout(int milliseconds);
    /// Asks for room for messages of this many bytes (the system may give less).
    void SetSendBuffer(int bytes);
    void Close();

private:
    int descriptor = -1;
};

/// The listening end of one socket path. A stale socket file at the path is replaced; the file is removed at Close.
class LinkListener
{
public:
    LinkListener() = default;
    ~LinkListener();
    LinkListener(const LinkListener&) = delete;
    LinkListener& operator=(const LinkListener&) = delete;

    /// Binds and listens at the path; false (and the errno in lastError) on failure.
    bool Listen(const std::string& path, int& lastError);
    /// Waits for a client run by this same user (others are refused and reported); an invalid connection when the
    /// wake signal was raised or accepting failed.
    LinkConnection Accept(const LinkWakeSignal* wake, int& lastError);
    /// Stops listening; later connects are refused until Listen is called again. The socket file stays.
    void StopListening();
    /// Stops listening and removes the socket file.
    void Close();
    bool IsListening() const { return descriptor >= 0; }

private:
    int descriptor = -1;
    std::string path;
};

/// The system's text for an error code.
std::string LinkErrorText(int code);
