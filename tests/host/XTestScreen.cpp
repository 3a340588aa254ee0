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

XTestScreen::Shot XTestScreen::capture()
{
    auto* display = connection->display;
    const auto root = DefaultRootWindow (display);
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, root, &attributes);

    Shot shot;
    auto* image = XGetImage (display, root, 0, 0, (unsigned int) attributes.width, (unsigned int) attributes.height,
                             AllPlanes, ZPixmap);
    if (image == nullptr)
        return shot;

    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.colours.reserve ((size_t) (shot.width * shot.height));
    const auto direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < shot.height; ++y)
    {
        const auto* row = reinterpret_cast<const unsigned char*> (image->data) + y * image->bytes_per_line;
        for (int x = 0; x < shot.width; ++x)
        {
            // A 24-bit screen's pixels as 32-bit words, read in place: a pixel at a time through
            // the library takes a good part of a second for a whole screen.
            const auto* pixel = row + 4 * x;
            shot.colours.push_back (direct ? (unsigned int) (pixel[0] | pixel[1] << 8 | pixel[2] << 16)
                                           : (unsigned int) XGetPixel (image, x, y) & 0xffffffu);
        }
    }

    XDestroyImage (image);
    return shot;
}
