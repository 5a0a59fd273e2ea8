#include "core/ForeignWindow.h"

#include <X11/Xlib.h>

namespace
{
/// A window that vanished under us is an answer, not a reason to end the test process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class Connection
{
public:
    Connection() : display(XOpenDisplay(nullptr)), previous(XSetErrorHandler(IgnoreXError)) {}
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
        XSetErrorHandler(previous);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display;

private:
    int (*previous)(Display*, XErrorEvent*);
};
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
    XSync(connection.display, False);
    return sent;
}
