/*
 * Drives the X display's mouse through XTest on a connection of its own, opened in the constructor
 * and closed in the destructor. When the server lacks the extension, the constructor closes the
 * connection again, so isAvailable() answers for both. The move and button calls pass the display
 * on unchecked, so they need isAvailable() to be true.
 */
#include "XTestPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

struct XTestPointer::Connection
{
    Display* display = nullptr;
};

XTestPointer::XTestPointer() : connection (std::make_unique<Connection>())
{
    connection->display = XOpenDisplay (nullptr);

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // The bases and version are only filled in because the query asks for them; its result alone
    // decides.
    if (connection->display != nullptr && ! XTestQueryExtension (connection->display, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (connection->display);
        connection->display = nullptr;
    }
}

XTestPointer::~XTestPointer()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

bool XTestPointer::isAvailable() const
{
    return connection->display != nullptr;
}

void XTestPointer::moveTo (int x, int y)
{
    XTestFakeMotionEvent (connection->display, DefaultScreen (connection->display), x, y, CurrentTime);
    XFlush (connection->display);
}

void XTestPointer::pressLeftButton()
{
    XTestFakeButtonEvent (connection->display, Button1, True, CurrentTime);
    XFlush (connection->display);
}

void XTestPointer::releaseLeftButton()
{
    XTestFakeButtonEvent (connection->display, Button1, False, CurrentTime);
    XFlush (connection->display);
}
