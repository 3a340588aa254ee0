#include "XTestScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

struct XTestScreen::Connection
{
    Display* display = nullptr;
};

XTestScreen::XTestScreen() : connection (std::make_unique<Connection>())
{
    connection->display = XOpenDisplay (nullptr);

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (connection->display != nullptr && ! XTestQueryExtension (connection->display, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (connection->display);
        connection->display = nullptr;
    }
}

XTestScreen::~XTestScreen()
{
    if (connection->display != nullptr)
        XCloseDisplay (connection->display);
}

bool XTestScreen::isAvailable() const
{
    return connection->display != nullptr;
}

void XTestScreen::moveTo (int x, int y)
{
    XTestFakeMotionEvent (connection->display, DefaultScreen (connection->display), x, y, CurrentTime);
    XFlush (connection->display);
}

void XTestScreen::pressLeftButton()
{
    XTestFakeButtonEvent (connection->display, Button1, True, CurrentTime);
    XFlush (connection->display);
}

void XTestScreen::releaseLeftButton()
{
    XTestFakeButtonEvent (connection->display, Button1, False, CurrentTime);
    XFlush (connection->display);
}

unsigned int XTestScreen::colourAt (int x, int y)
{
    auto* display = connection->display;
    auto* image = XGetImage (display, DefaultRootWindow (display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;

    const auto pixel = (unsigned int) XGetPixel (image, 0, 0) & 0xffffffu;
    XDestroyImage (image);
    return pixel;
}
