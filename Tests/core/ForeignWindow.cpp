/*
 * Reaches another process's window through Xlib, to measure it, ask it to close or save its
 * picture. Each of these calls opens its own short Connection and returns false if the display
 * cannot be opened. DisplayHold instead keeps one connection open for as long as it lives.
 */
#include "core/ForeignWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The library's own code is not held to this project's warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
/// A window that vanished under us is an answer, not a reason to end the test process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// One display connection with X errors ignored while it lives. The error handler is global to the
// process, so the previous one is kept and put back.
class Connection
{
public:
    Connection() : display(XOpenDisplay(nullptr)), previous(XSetErrorHandler(IgnoreXError)) {}
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
        // Restored after the close, because closing still processes outstanding errors, which must
        // meet the ignoring handler.
        XSetErrorHandler(previous);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display;

private:
    int (*previous)(Display*, XErrorEvent*);
};
}

DisplayHold::DisplayHold()
{
    // Fifty attempts with 100 ms between them give the server about five seconds. If all fail,
    // display stays null and Held returns false.
    constexpr int Attempts = 50;
    for (int attempt = 0; attempt < Attempts && !display; ++attempt)
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

DisplayHold::~DisplayHold()
{
    if (display)
        XCloseDisplay(static_cast<Display*>(display));
}

bool ForeignWindowGeometry(unsigned long window, WindowGeometry& geometry)
{
    Connection connection;
    if (!connection.display)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection.display, window, &attributes))
        return false;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own corner is translated to the root instead.
    if (!XTranslateCoordinates(connection.display, window, attributes.root, 0, 0, &geometry.x, &geometry.y, &child))
        return false;
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return true;
}

bool RequestForeignWindowClose(unsigned long window)
{
    Connection connection;
    if (!connection.display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(connection.display, window, False, NoEventMask, &event) != 0;
    // Pushes the event out and waits for the server to handle it, so an error about the window
    // arrives while the ignoring handler is still installed.
    XSync(connection.display, False);
    return sent;
}

namespace
{
/// One 8-bit channel of a TrueColor pixel, wherever its mask puts it.
std::uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    // Without this an empty mask would keep the loop below running forever, as no shift ever
    // brings up a set bit.
    if (mask == 0)
        return 0;
    unsigned long value = pixel & mask;
    while ((mask & 1) == 0)
    {
        mask >>= 1;
        value >>= 1;
    }
    // Scales the channel's own range to 0..255: with mask 0xF800 and pixel 0x8000 the shifts leave
    // 16 of 31, which gives 131.
    return static_cast<std::uint8_t>(value * 255 / mask);
}
}

bool SaveForeignWindowPicture(unsigned long window, const std::string& pngPath)
{
    Connection connection;
    if (!connection.display)
        return false;
    XWindowAttributes attributes;
    // The X server refuses to read an image from a window that is not viewable, so an unmapped one
    // is turned away first.
    if (!XGetWindowAttributes(connection.display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image =
        XGetImage(connection.display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    // Three bytes per pixel, row after row without padding, which is why the PNG writer gets a
    // stride of width * 3.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(attributes.width) * attributes.height * 3);
    std::size_t at = 0;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb[at++] = Channel(pixel, image->red_mask);
            rgb[at++] = Channel(pixel, image->green_mask);
            rgb[at++] = Channel(pixel, image->blue_mask);
        }
    XDestroyImage(image);
    return stbi_write_png(pngPath.c_str(), attributes.width, attributes.height, 3, rgb.data(),
                          attributes.width * 3) != 0;
}
