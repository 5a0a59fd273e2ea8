// The editor link's transport: both pipes, the receive thread and the "Accesible" queue, over real sockets.
#include "core/ThreadManager.h"
#include "editor/EditorBehavior.h"
#include "editor/EditorPipe.h"
#include "editor/EditorReceiveThread.h"
#include "editor/MessageQueue.h"
#include "support/EditorTestLink.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace
{
/// The engine's side of the link: both pipes connected by the test's editor and the receive thread running.
class EditorPipesThreaded : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Create blocks until an editor connects, so the connection has to be under way before the
        // first of the two calls.
        link.ConnectSoon();
        ASSERT_TRUE(out.Create());
        ASSERT_TRUE(in.Create());
        editor = &link.Client();
        EditorReceiveArgs args{&in, &out, &queue, &stop, &reconnected};
        // The lambda copies args, which ends with SetUp, but the pointers in it lead to fixture
        // members. The thread must therefore be joined before the fixture is destroyed.
        receiver = std::thread([args] { EditorReceiveThreadProc(args); });
    }
    void TearDown() override
    {
        // The signal comes first, because the thread may be waiting for a message or for the next
        // editor and join would then block. When SetUp failed early no thread was started, hence
        // the joinable check.
        stop.Raise();
        if (receiver.joinable())
            receiver.join();
    }

    /// The queued messages once count of them have arrived (waits up to five seconds).
    std::vector<std::string> Drain(int count)
    {
        // May return more than count, since each round empties the queue, or fewer when the
        // deadline passes; callers compare the whole vector, so both show up as failures.
        std::vector<std::string> got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (static_cast<int>(got.size()) < count && std::chrono::steady_clock::now() < deadline)
        {
            if (queue.Count() == 0)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            // Accesible is held from Wait to Release while popping, so the receive thread cannot
            // push in between. The count above is only a quick look without it.
            queue.Accesible.Wait(-1);
            while (queue.Count() != 0)
                got.push_back(queue.Pop());
            queue.Accesible.Release();
        }
        return got;
    }

    EditorTestLink link;
    EditorPipe out{0};
    EditorPipe in{1};
    MessageQueue queue;
    LinkWakeSignal stop;
    std::atomic<bool> reconnected{false};
    std::thread receiver;
    EditorClient* editor = nullptr;
};

/// A socket file nobody listens on, as an engine that crashed leaves behind.
void LeaveStaleSocket(const std::string& path)
{
    const int descriptor = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Closing a bound socket does not remove its file, and nothing ever listened on it, so the
    // path stays behind and connecting to it is refused.
    close(descriptor);
}

// Returns a connected descriptor, which the caller must close, or the negated errno, so that a
// test can compare with -ECONNREFUSED directly.
int ConnectRaw(const std::string& path)
{
    const int descriptor = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(descriptor);
        return -error;
    }
    return descriptor;
}
}

TEST_F(EditorPipesThreaded, MessagesArriveWholeWithTheDollarAndExitIsFiveBytes)
{
    // Send adds the closing dollar itself, so "Exit" goes out as the five bytes "Exit$". Each
    // Receive gives exactly one message, although both were sent before the first read.
    out.Send("LEVEL#lvl_Start.xml#");
    out.Send("Exit");
    EXPECT_EQ(editor->Receive(5000).value_or(""), "LEVEL#lvl_Start.xml#$");
    const std::string exit = editor->Receive(5000).value_or("");
    EXPECT_EQ(exit.size(), 5u);
    EXPECT_EQ(exit, "Exit$");
}

TEST_F(EditorPipesThreaded, QueuesMessagesInArrivalOrderAndCutsAtANul)
{
    for (const char* message : {"GRID#2#$", "SNAP_5#$", "UNDO#$"})
        ASSERT_TRUE(editor->SendRaw(message));
    // The explicit length of 18 keeps the bytes after the NUL; built from the literal alone, the
    // string would end at "ab" and the test would send no NUL at all.
    ASSERT_TRUE(editor->SendRaw(std::string("ChangeName#ab\0cd#$", 18)));
    EXPECT_EQ(Drain(4), (std::vector<std::string>{"GRID#2#$", "SNAP_5#$", "UNDO#$", "ChangeName#ab"}));
}

TEST_F(EditorPipesThreaded, AMessageOf2048BytesIsWholeAndALongerOneIsRefusedWhole)
{
    // "ChangeName#" is 11 bytes and "#$" is 2, so 2035 letters make exactly 2048 bytes. The next
    // message has 2036 letters and is one byte over.
    const std::string fits = "ChangeName#" + std::string(2048 - 13, 'a') + "#$";
    ASSERT_EQ(fits.size(), 2048u);
    const std::string tooLong = "ChangeName#" + std::string(2049 - 13, 'b') + "#$";
    ASSERT_TRUE(editor->SendRaw(fits));
    ASSERT_TRUE(editor->SendRaw(tooLong));
    ASSERT_TRUE(editor->SendRaw("UNDO#$"));
    // The over-long message becomes one empty message; none of its bytes is read as the next command.
    EXPECT_EQ(Drain(3), (std::vector<std::string>{fits, "", "UNDO#$"}));
}

TEST_F(EditorPipesThreaded, ASecondEditorIsRefusedWhileOneIsConnected)
{
    // Both paths are tried, since each pipe has its own socket. ECONNREFUSED is what connect
    // reports when no socket is listening at an existing path.
    for (const std::string& path : {out.SocketPath(), in.SocketPath()})
    {
        const int result = ConnectRaw(path);
        EXPECT_EQ(result, -ECONNREFUSED) << path;
        if (result >= 0)
            close(result);
    }
}

TEST_F(EditorPipesThreaded, AfterADisconnectTheThreadWaitsForTheNextEditorInsteadOfSpinning)
{
    editor->Close();
    EXPECT_EQ(Drain(1), (std::vector<std::string>{""})) << "the hang-up is queued once as an empty message";
    // Time for a receive thread that kept reading the broken link to queue further empty messages,
    // which the count below would reveal.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(queue.Count(), 0) << "a broken link is not read again and again";
    EditorClient second;
    std::string error;
    ASSERT_TRUE(second.Connect(5000, error)) << error;
    ASSERT_TRUE(second.SendRaw("REDO#$"));
    EXPECT_EQ(Drain(1), (std::vector<std::string>{"REDO#$"}));
    // Checked only after REDO has come through, which proves that the receive thread has taken the
    // new connection.
    EXPECT_TRUE(reconnected.load());
    out.Send("SNAP_90#");
    EXPECT_EQ(second.Receive(5000).value_or(""), "SNAP_90#$") << "the out pipe was renewed too";
}

TEST_F(EditorPipesThreaded, SendingToAnEditorThatLeftFailsQuietlyWithoutASignal)
{
    editor->Close();
    // Waits for the empty message that marks the hang-up, so the sends below happen after the
    // engine's side has noticed it.
    Drain(1);
    out.Send("Exit");  // would end the process with SIGPIPE without MSG_NOSIGNAL
    out.Send("Exit");
    SUCCEED();
}

TEST_F(EditorPipesThreaded, TheSocketsLiveInAFolderOnlyTheUserCanEnter)
{
    struct stat folder{};
    ASSERT_EQ(stat((link.RuntimeFolder() / "ostrel").c_str(), &folder), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.st_uid, getuid());
    EXPECT_EQ(out.SocketPath(), (link.RuntimeFolder() / "ostrel" / "CPP_TO_CS").string());
    EXPECT_EQ(in.SocketPath(), (link.RuntimeFolder() / "ostrel" / "CS_TP_CPP").string());
}

TEST(EditorLinkThreaded, StopEndsTheReceiveThreadWhileItWaitsForAnEditor)
{
    EditorTestLink link;
    EditorPipe out{0};
    EditorPipe in{1};
    MessageQueue queue;
    LinkWakeSignal stop;
    // ConnectSoon is not called here, so no editor ever comes and only the signal can make Create
    // return.
    std::thread waiting([&] { EXPECT_FALSE(out.Create(&stop)) << "woken, not connected"; });
    // Gives the thread time to be inside its wait, so that Raise has to wake it; without a wake-up
    // the join below would hang.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop.Raise();
    waiting.join();
}

TEST(EditorLinkThreaded, AStaleSocketFileIsReplacedButAnyOtherFileIsLeftAlone)
{
    EditorTestLink link;
    std::string error;
    const std::string path = EditorLinkSocketPath(EditorPipe::EngineToEditorName, error);
    ASSERT_FALSE(path.empty()) << error;
    LeaveStaleSocket(path);
    // Confirms the starting point: the file exists but nobody answers. Create then has to replace
    // it, since bind fails on a path that is already there.
    EXPECT_EQ(ConnectRaw(path), -ECONNREFUSED);
    link.ConnectSoon();
    EditorPipe out{0};
    EditorPipe in{1};
    EXPECT_TRUE(out.Create());
    EXPECT_TRUE(in.Create());
    EXPECT_TRUE(link.Client().IsConnected());
    out.Close();
    in.Close();

    // A socket file cannot be opened as a stream, so this works only because the engine's socket
    // is gone from the path by now. Listen must then fail with EEXIST and leave the text as it
    // was.
    std::ofstream(path) << "not a socket";
    LinkListener listener;
    int lastError = 0;
    EXPECT_FALSE(listener.Listen(path, lastError));
    EXPECT_EQ(lastError, EEXIST);
    std::ifstream kept(path);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a socket");
}

TEST(EditorLinkThreaded, AFolderThatOthersMayEnterIsMadePrivate)
{
    EditorTestLink link;
    const auto folder = link.RuntimeFolder() / "ostrel";
    std::filesystem::create_directories(folder);
    // The umask can narrow the mode that create_directories gives, so the open mode is set
    // explicitly.
    chmod(folder.c_str(), 0777);
    std::string error;
    EXPECT_EQ(EditorLinkFolder(error), folder.string()) << error;
    struct stat info{};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(EditorLinkThreaded, QueuePushAndPopFromTwoThreadsKeepEveryMessageInOrder)
{
    MessageQueue queue;
    constexpr int total = 2000;
    std::thread producer([&] {
        for (int i = 0; i < total; ++i)
        {
            // The producer takes Accesible for each single push, while the consumer holds it to
            // empty the queue, so the two interleave in batches of varying size.
            queue.Accesible.Wait(-1);
            queue.Push(std::to_string(i));
            queue.Accesible.Release();
        }
    });
    std::vector<int> got;
    while (static_cast<int>(got.size()) < total)
    {
        if (queue.Count() == 0)
        {
            std::this_thread::yield();
            continue;
        }
        queue.Accesible.Wait(-1);
        while (queue.Count() != 0)
            got.push_back(std::stoi(queue.Pop()));
        queue.Accesible.Release();
    }
    // Joined before the checks, because a failed ASSERT returns at once and destroying a thread
    // that is still joinable ends the process.
    producer.join();
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(got[i], i);
}

TEST(EditorClient, CommandLinesBecomeMessages)
{
    struct Case
    {
        const char* line;
        const char* message;
    };
    // Spaces between words become one '#', outer spaces are dropped, and only the missing part of
    // the "#$" ending is added: "UNDO" gets both characters, "COMP#...#3#" only the dollar, and
    // "GRID#2#$" stays as it is.
    const Case cases[] = {
        {"SELECTED 12", "SELECTED#12#$"},
        {"UNDO", "UNDO#$"},
        {"COMP#TransformCmp#pos#1#2#3#", "COMP#TransformCmp#pos#1#2#3#$"},
        {"GRID#2#$", "GRID#2#$"},
        {"  CREATE   Lamp.xml ", "CREATE#Lamp.xml#$"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorClient::CommandMessage(c.line), c.message) << c.line;
}

TEST(EditorLinkThreaded, InitWaitsForBothPipesThenGreetsAndKeepsItsThreadOffTheList)
{
    EditorTestLink link;
    ThreadManager threads;
    std::atomic<bool> initDone{false};
    auto editor = std::make_unique<EditorBehavior>();
    // Init blocks until both pipes are connected, so it runs on its own thread while this one
    // plays the editor.
    std::thread starting([&] {
        editor->Init();
        initDone = true;
    });
    std::string error;
    const std::string outPath = EditorLinkSocketPath(EditorPipe::EngineToEditorName, error);
    const std::string inPath = EditorLinkSocketPath(EditorPipe::EditorToEngineName, error);
    int fromEngine = -1;
    // The socket does not exist until Init has begun to listen, so failed connects are retried, up
    // to 500 times 10 ms or about five seconds.
    for (int attempt = 0; attempt < 500 && fromEngine < 0; ++attempt, std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        fromEngine = ConnectRaw(outPath);
    ASSERT_GE(fromEngine, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(initDone.load()) << "the engine waits for the editor's second pipe";
    int toEngine = -1;
    for (int attempt = 0; attempt < 500 && toEngine < 0; ++attempt, std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        toEngine = ConnectRaw(inPath);
    ASSERT_GE(toEngine, 0);
    starting.join();
    EXPECT_TRUE(initDone.load());
    char buffer[64] = {};
    // The sockets keep message boundaries, so one recv returns just the greeting even though the
    // buffer has room for more.
    const ssize_t got = recv(fromEngine, buffer, sizeof(buffer), 0);
    EXPECT_EQ(std::string(buffer, got > 0 ? got : 0), "LEVEL##$") << "no level manager here: an empty file name";
    EXPECT_EQ(threads.GetThreadCount(), 0) << "the receive thread is taken off the thread list at once";
    editor.reset();  // says Exit and joins the receive thread, which waits in its read
    const ssize_t exitBytes = recv(fromEngine, buffer, sizeof(buffer), 0);
    EXPECT_EQ(std::string(buffer, exitBytes > 0 ? exitBytes : 0), "Exit$");
    close(fromEngine);
    close(toEngine);
}

TEST(EditorLinkThreaded, AConnectionOfAnotherUserIsRefused)
{
    if (getuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    // A folder others may enter, so that only the peer check stands between them and the engine.
    const auto open = std::filesystem::temp_directory_path() / ("ostrel_open_" + std::to_string(getpid()));
    std::filesystem::create_directories(open);
    chmod(open.c_str(), 0777);
    const std::string path = (open / "CPP_TO_CS").string();
    LinkListener listener;
    int lastError = 0;
    ASSERT_TRUE(listener.Listen(path, lastError));
    chmod(path.c_str(), 0777);
    // Listening has begun before the fork, so the child's connect can succeed even if the parent
    // has not reached Accept yet.
    const pid_t stranger = fork();
    if (stranger == 0)
    {
        // The group changes first, because after giving up root the process may no longer change
        // it. The child leaves through _exit, so it neither runs the test program's exit handlers
        // nor flushes its copied output buffers.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const int descriptor = ConnectRaw(path);
        if (descriptor < 0)
            _exit(3);
        char byte = 0;
        // Refused: the engine hangs up at once, so the stranger reads the end of the stream.
        _exit(recv(descriptor, &byte, 1, 0) == 0 ? 0 : 4);
    }
    LinkWakeSignal giveUp;
    // Accept has no editor to return after turning the stranger away, so this signal ends its wait
    // after 1.5 seconds.
    std::thread timer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        giveUp.Raise();
    });
    LinkConnection accepted = listener.Accept(&giveUp, lastError);
    timer.join();
    EXPECT_FALSE(accepted.IsOpen()) << "the stranger was not taken as the editor";
    int status = 0;
    // Collects the child's exit code, which tells what the stranger saw from its own side; the
    // closed connection above shows only the engine's side.
    ASSERT_EQ(waitpid(stranger, &status, 0), stranger);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no such user, 3: could not connect, 4: the link stayed open";
    listener.Close();
    std::filesystem::remove_all(open);
}
