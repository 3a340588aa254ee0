/*
 * Drives and reads the X display through XTest on a connection of its own, opened in the
 * constructor, dropped there when the server lacks the extension, and closed in the destructor.
 * Mouse and key calls flush each fake event at once. colourAt and capture both read through
 * coloursIn, which takes a rectangle of the root window as one image. Every call after
 * isAvailable() uses the display unchecked, so it needs isAvailable() to be true.
 */
#include "XTestScreen.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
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

void XTestScreen::tapEscapeKey()
{
    // The keysym is mapped to this server's keycode on each call; a press and then a release make
    // one tap.
    const auto escape = XKeysymToKeycode (connection->display, XK_Escape);
    XTestFakeKeyEvent (connection->display, escape, True, CurrentTime);
    XTestFakeKeyEvent (connection->display, escape, False, CurrentTime);
    XFlush (connection->display);
}

bool XTestScreen::focusIsAt (int x, int y)
{
    auto* display = connection->display;
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus (display, &focus, &revertTo);

    XWindowAttributes attributes;
    // No focus, focus that follows the pointer, or a window whose attributes can't be read all
    // count as not at the point.
    if (focus == None || focus == PointerRoot || XGetWindowAttributes (display, focus, &attributes) == 0)
        return false;

    int left = 0, top = 0;
    Window child = 0;
    // The focused window's origin in root coordinates; with its size it gives a half-open box, so
    // a window at 100,100 that is 50 wide covers x from 100 to 149.
    XTranslateCoordinates (display, focus, DefaultRootWindow (display), 0, 0, &left, &top, &child);
    return x >= left && y >= top && x < left + attributes.width && y < top + attributes.height;
}

unsigned int XTestScreen::colourAt (int x, int y)
{
    const auto colours = coloursIn (x, y, 1, 1);
    // An empty result, from a point off the screen, reads as 0, the same as black.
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
    // The in-place read is taken only for 32-bit pixels in little-endian order; it keeps the
    // word's low three bytes, the same value that XGetPixel masked to 24 bits gives.
    const auto direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int row = 0; row < height; ++row)
    {
        const auto* line = reinterpret_cast<const unsigned char*> (image->data) + row * image->bytes_per_line;
        for (int column = 0; column < width; ++column)
        {
            // A 24-bit screen's pixels as 32-bit words, read in place: a pixel at a time through
            // the library takes a good part of a second for a whole screen.
            const auto* pixel = line + 4 * column;
            colours.push_back (direct ? (unsigned int) (pixel[0] | pixel[1] << 8 | pixel[2] << 16)
                                      : (unsigned int) XGetPixel (image, column, row) & 0xffffffu);
        }
    }

    XDestroyImage (image);
    return colours;
}

XTestScreen::Shot XTestScreen::capture()
{
    auto* display = connection->display;
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, DefaultRootWindow (display), &attributes);

    Shot shot;
    shot.colours = coloursIn (0, 0, attributes.width, attributes.height);
    // A failed read leaves width and height at 0, so a Shot of size 0 marks a capture that failed.
    if (! shot.colours.empty())
    {
        shot.width = attributes.width;
        shot.height = attributes.height;
    }
    return shot;
}
