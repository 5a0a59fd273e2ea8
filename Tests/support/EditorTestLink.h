#pragma once

#include "EditorClient.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

/// An editor for a test: the link's sockets go to a runtime folder of this test alone, and the client connects
/// from a thread of its own, since the engine's Init waits for it.
class EditorTestLink
{
public:
    EditorTestLink()
    {
        static int counter = 0;
        runtime = std::filesystem::temp_directory_path() /
                  ("ostrel_link_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(runtime);
        chmod(runtime.c_str(), 0700);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            previous = std::make_unique<std::string>(old);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ~EditorTestLink()
    {
        Joined();
        client.Close();
        if (previous)
            setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code error;
        std::filesystem::remove_all(runtime, error);
    }
    EditorTestLink(const EditorTestLink&) = delete;
    EditorTestLink& operator=(const EditorTestLink&) = delete;

    /// Starts connecting; the engine's Init (or the pipes' Create) may then be called on this thread.
    void ConnectSoon()
    {
        connector = std::thread([this] { connected = client.Connect(20000, error); });
    }
    /// The connected client (waits for the connecting thread first).
    EditorClient& Client()
    {
        Joined();
        EXPECT_TRUE(connected) << error;
        return client;
    }
    const std::filesystem::path& RuntimeFolder() const { return runtime; }

private:
    void Joined()
    {
        if (connector.joinable())
            connector.join();
    }

    std::filesystem::path runtime;
    std::unique_ptr<std::string> previous;
    EditorClient client;
    std::thread connector;
    bool connected = false;
    std::string error;
};
