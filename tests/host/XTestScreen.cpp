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
    const auto colours = coloursIn (x, y, 1, 1);
    return colours.empty() ? 0 : colours.front();
}

std::vector<unsigned int> XTestScreen::coloursIn (int x, int y, int width, int height)
{
    auto* display = connection->display;
    auto* image = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned int) width, (unsigned int) height,
                             AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};

    std::vector<unsigned int> colours;
    colours.reserve ((size_t) (width * height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            colours.push_back ((unsigned int) XGetPixel (image, column, row) & 0xffffffu);

    XDestroyImage (image);
    return colours;
}
